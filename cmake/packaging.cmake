# What a user installs: the program with its manual page on Linux (a .deb),
# the program with the README and the licence on Windows (a .zip).

set(CPACK_PACKAGE_NAME webvane)
set(CPACK_PACKAGE_VENDOR "The Webvane developers")
set(CPACK_PACKAGE_CONTACT "The Webvane developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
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

if(WIN32)
  install(FILES ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/LICENSE
          DESTINATION .)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_SYSTEM_NAME win64)
  set(CPACK_PACKAGE_FILE_NAME
      ${CPACK_PACKAGE_NAME}-${CPACK_PACKAGE_VERSION}-${CPACK_SYSTEM_NAME})
  # Unpacks into a folder of its own rather than beside whatever is there.
  set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
else()
  include(GNUInstallDirs)
  install(FILES ${PROJECT_SOURCE_DIR}/webvane.1
          DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  install(FILES ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/LICENSE
          DESTINATION ${CMAKE_INSTALL_DOCDIR})

  set(CPACK_GENERATOR DEB)
  set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_SECTION web)
  set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
  set(CPACK_DEBIAN_PACKAGE_SUGGESTS graphviz)
  # The C++ runtime is linked as a shared library; dpkg-shlibdeps names the
  # versions this build needs, where it is at hand.
  find_program(WEBVANE_DPKG_SHLIBDEPS dpkg-shlibdeps)
  if(WEBVANE_DPKG_SHLIBDEPS)
    set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  else()
    set(CPACK_DEBIAN_PACKAGE_DEPENDS "libc6, libgcc-s1, libstdc++6")
  endif()
endif()

include(CPack)
