# What a user installs: the two programs with their manual pages, the
# licence, the changelog, the example page map and the drawing recipes; on
# Linux as a .deb with the README and the pictures it shows, on Windows as
# a .zip with a guide of its own in the README's place and the manual
# pages as HTML. `cmake --install` installs the same files as the package.

set(CPACK_PACKAGE_NAME webvane)
set(CPACK_PACKAGE_VENDOR "The Webvane developers")
set(WEBVANE_MAINTAINER "The Webvane developers <webvane@example.org>"
    CACHE STRING "The package's maintainer: a name and an address")
set(CPACK_PACKAGE_CONTACT ${WEBVANE_MAINTAINER})
set(CPACK_PACKAGE_VERSION ${WEBVANE_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "Converts a link checker's page map into a GraphViz graph")
set(CPACK_PACKAGE_DESCRIPTION
    "Webvane reads the TAB-separated page map that Xenu's Link Sleuth\n\
exports and writes a GraphViz DOT graph with one edge per link, the\n\
site's root URL cut off.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGE_CHECKSUM SHA256)
# A package holds what the install rules name and nothing of the build tree.
set(CPACK_STRIP_FILES ON)

# A package for another processor (arm64), from a cross compiler: Debian's
# name of that processor, from the triplet the compiler builds for. There
# dpkg-shlibdeps cannot name the versions the program needs, since the cross
# compiler's copies of the libraries belong to no package of the target; the
# package asks for those the program was built against instead: the C
# library of the compiler's headers and the C++ runtime of its version.
macro(webvane_cross_package)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -dumpmachine
                  OUTPUT_VARIABLE webvane_triplet OUTPUT_STRIP_TRAILING_WHITESPACE
                  COMMAND_ERROR_IS_FATAL ANY)
  execute_process(COMMAND dpkg-architecture -t ${webvane_triplet} -qDEB_HOST_ARCH
                  OUTPUT_VARIABLE CPACK_DEBIAN_PACKAGE_ARCHITECTURE
                  OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET
                  COMMAND_ERROR_IS_FATAL ANY)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -dM -E -include features.h
                          -x c++ /dev/null
                  OUTPUT_VARIABLE webvane_macros COMMAND_ERROR_IS_FATAL ANY)
  string(REGEX MATCH "__GLIBC__ ([0-9]+)" _ "${webvane_macros}")
  set(webvane_glibc ${CMAKE_MATCH_1})
  string(REGEX MATCH "__GLIBC_MINOR__ ([0-9]+)" _ "${webvane_macros}")
  string(APPEND webvane_glibc .${CMAKE_MATCH_1})
  string(REGEX MATCH "^[0-9]+" webvane_gcc ${CMAKE_CXX_COMPILER_VERSION})
  set(CPACK_DEBIAN_PACKAGE_DEPENDS
      "libc6 (>= ${webvane_glibc}), libgcc-s1 (>= 3.0), libstdc++6 (>= ${webvane_gcc})")
endmacro()

# The manual pages' footers name this build's version, whatever the source
# files say.
set(webvane_manuals webvane)
if(EXISTS ${PROJECT_SOURCE_DIR}/webvane-draw.1)
  list(APPEND webvane_manuals webvane-draw)
endif()
foreach(page ${webvane_manuals})
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
               ${PROJECT_SOURCE_DIR}/${page}.1)
  file(READ ${PROJECT_SOURCE_DIR}/${page}.1 webvane_man_page)
  string(REGEX REPLACE "(\n\\.TH [^\n]*)\"Webvane [^\"]*\""
         "\\1\"Webvane ${WEBVANE_VERSION}\"" webvane_man_page
         "${webvane_man_page}")
  file(WRITE ${PROJECT_BINARY_DIR}/${page}.1 "${webvane_man_page}")
  # For the zip, the page with the register that leaves out what is for
  # other systems than Windows.
  if(WIN32)
    file(WRITE ${PROJECT_BINARY_DIR}/${page}.windows.1
         ".nr windows 1\n${webvane_man_page}")
  endif()
endforeach()

# The example page map and the drawing recipes, in both packages.
set(webvane_examples
    ${PROJECT_SOURCE_DIR}/example/page_map.txt
    ${PROJECT_SOURCE_DIR}/recipes/tree.gvpr
    ${PROJECT_SOURCE_DIR}/recipes/merge.gvpr
    ${PROJECT_SOURCE_DIR}/recipes/section.gvpr)

if(WIN32)
  # What a Windows user reads, as plain text with the line ends Notepad has
  # always shown: a guide of its own (the README is written for both
  # systems and for building), the changelog and the licence.
  set(webvane_texts
      "${PROJECT_SOURCE_DIR}/packaging/windows-guide.txt|README.txt"
      "${PROJECT_SOURCE_DIR}/packaging/changelog|CHANGES.txt"
      "${PROJECT_SOURCE_DIR}/LICENSE|LICENSE.txt")
  foreach(pair ${webvane_texts})
    string(REPLACE "|" ";" pair "${pair}")
    list(GET pair 0 from)
    list(GET pair 1 to)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${from})
    file(READ ${from} webvane_text)
    string(REPLACE "\n" "\r\n" webvane_text "${webvane_text}")
    file(WRITE ${PROJECT_BINARY_DIR}/${to} "${webvane_text}")
    install(FILES ${PROJECT_BINARY_DIR}/${to} DESTINATION .)
  endforeach()

  # The manual pages as HTML, which a Windows user can open. Made where
  # mandoc is installed; a build without it makes the programs all the
  # same, and its zip lacks only these pages.
  find_program(WEBVANE_MANDOC mandoc)
  if(WEBVANE_MANDOC)
    set(webvane_html)
    foreach(page ${webvane_manuals})
      add_custom_command(
        OUTPUT ${PROJECT_BINARY_DIR}/${page}.html
        COMMAND ${WEBVANE_MANDOC} -Thtml ${PROJECT_BINARY_DIR}/${page}.windows.1
                > ${PROJECT_BINARY_DIR}/${page}.html
        DEPENDS ${PROJECT_BINARY_DIR}/${page}.windows.1
        COMMENT "Rendering the manual page ${page}.1 as HTML")
      list(APPEND webvane_html ${PROJECT_BINARY_DIR}/${page}.html)
    endforeach()
    add_custom_target(webvane_manual_html ALL DEPENDS ${webvane_html})
    install(FILES ${webvane_html} DESTINATION .)
  else()
    message(STATUS "mandoc not found: the zip will hold no manual pages")
  endif()

  install(FILES ${webvane_examples} DESTINATION examples)
  # The licences of what the HTML map's script bundles.
  install(FILES ${PROJECT_SOURCE_DIR}/web/licenses.txt DESTINATION .
          RENAME html-map-licenses.txt)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_SYSTEM_NAME win64)
  set(CPACK_PACKAGE_FILE_NAME
      ${CPACK_PACKAGE_NAME}-${CPACK_PACKAGE_VERSION}-${CPACK_SYSTEM_NAME})
  # Unpacks into a folder of its own rather than beside whatever is there.
  set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
else()
  include(GNUInstallDirs)

  # The newest entry of the changelog is the version being packaged.
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
               ${PROJECT_SOURCE_DIR}/packaging/changelog)
  file(STRINGS ${PROJECT_SOURCE_DIR}/packaging/changelog webvane_newest
       LIMIT_COUNT 1)
  if(NOT webvane_newest MATCHES "^webvane \\(${WEBVANE_DEBIAN_VERSION}\\) ")
    message(FATAL_ERROR "packaging/changelog begins with \"${webvane_newest}\"; "
            "its newest entry must be version ${WEBVANE_DEBIAN_VERSION}")
  endif()

  # Debian's documents are compressed, without a name or a time stamp so
  # that the same sources make the same package.
  find_program(WEBVANE_GZIP gzip REQUIRED)
  set(webvane_compressed)
  set(webvane_pairs "${PROJECT_SOURCE_DIR}/packaging/changelog|changelog.gz")
  foreach(page ${webvane_manuals})
    list(APPEND webvane_pairs "${PROJECT_BINARY_DIR}/${page}.1|${page}.1.gz")
  endforeach()
  foreach(pair ${webvane_pairs})
    string(REPLACE "|" ";" pair "${pair}")
    list(GET pair 0 from)
    list(GET pair 1 to)
    add_custom_command(
      OUTPUT ${PROJECT_BINARY_DIR}/${to}
      COMMAND ${WEBVANE_GZIP} -n -9 -c ${from} > ${PROJECT_BINARY_DIR}/${to}
      DEPENDS ${from}
      COMMENT "Compressing ${to}")
    list(APPEND webvane_compressed ${PROJECT_BINARY_DIR}/${to})
  endforeach()
  add_custom_target(webvane_documents ALL DEPENDS ${webvane_compressed})

  foreach(page ${webvane_manuals})
    install(FILES ${PROJECT_BINARY_DIR}/${page}.1.gz
            DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  endforeach()
  install(FILES ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/LICENSE
                ${PROJECT_SOURCE_DIR}/packaging/copyright
                ${PROJECT_BINARY_DIR}/changelog.gz
          DESTINATION ${CMAKE_INSTALL_DOCDIR})
  # The pictures the README shows or links to, where it names them.
  install(FILES ${PROJECT_SOURCE_DIR}/docs/example-site.png
                ${PROJECT_SOURCE_DIR}/docs/html-map-broken.png
                ${PROJECT_SOURCE_DIR}/docs/html-map-hostile.png
                ${PROJECT_SOURCE_DIR}/docs/html-map-links.png
                ${PROJECT_SOURCE_DIR}/docs/html-map-section.png
                ${PROJECT_SOURCE_DIR}/docs/html-map-site.png
                ${PROJECT_SOURCE_DIR}/docs/html-map-summary.png
                ${PROJECT_SOURCE_DIR}/docs/html-map-tree.png
                ${PROJECT_SOURCE_DIR}/docs/real-site.svg
                ${PROJECT_SOURCE_DIR}/docs/real-site-merged.svg
          DESTINATION ${CMAKE_INSTALL_DOCDIR}/docs)
  install(FILES ${webvane_examples} DESTINATION ${CMAKE_INSTALL_DOCDIR}/examples)
  install(FILES ${PROJECT_SOURCE_DIR}/web/licenses.txt
          DESTINATION ${CMAKE_INSTALL_DOCDIR} RENAME html-map-licenses.txt)

  set(CPACK_GENERATOR DEB)
  set(CPACK_DEBIAN_PACKAGE_VERSION ${WEBVANE_DEBIAN_VERSION})
  set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_SECTION web)
  set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
  set(CPACK_DEBIAN_PACKAGE_SUGGESTS graphviz)
  # The C++ runtime is linked as a shared library; dpkg-shlibdeps names the
  # versions this build needs, where it is at hand.
  find_program(WEBVANE_DPKG_SHLIBDEPS dpkg-shlibdeps)
  if(CMAKE_CROSSCOMPILING)
    webvane_cross_package()
  elseif(WEBVANE_DPKG_SHLIBDEPS)
    set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  else()
    set(CPACK_DEBIAN_PACKAGE_DEPENDS "libc6, libgcc-s1, libstdc++6")
  endif()
endif()

include(CPack)
