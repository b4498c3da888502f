# The unit tests: webvane_tests runs the portable code against the fake
# system (tests/fake_os.cc stands in for webvane_os); webvane_os_tests runs
# the real side of the seam in a fresh temporary folder.

# GoogleTest: the installed package, else built from Debian's sources with
# the project's flags (also for the Windows cross build). Only tests asked
# for by name reach for the sources: a build that merely found no package
# has its tests off and never comes here.
find_package(GTest QUIET)
set(WEBVANE_GTEST_SOURCES /usr/src/googletest CACHE PATH
    "GoogleTest's sources, built when no GoogleTest package is found")
if(NOT GTest_FOUND)
  if(NOT EXISTS ${WEBVANE_GTEST_SOURCES}/CMakeLists.txt)
    message(FATAL_ERROR
      "WEBVANE_BUILD_TESTS needs GoogleTest: install it (Debian: libgtest-dev) "
      "or set WEBVANE_GTEST_SOURCES to its sources; or set "
      "WEBVANE_BUILD_TESTS=OFF to build only the program.")
  endif()
  add_subdirectory(${WEBVANE_GTEST_SOURCES} ${CMAKE_BINARY_DIR}/googletest
                   EXCLUDE_FROM_ALL)
  if(NOT TARGET GTest::gtest_main)
    add_library(GTest::gtest_main ALIAS gtest_main)
  endif()
endif()
include(GoogleTest)

# A hung test fails at this limit, rather than running on until whatever
# stops the whole test command. Every test ends in well under a second,
# under Wine and the sanitizers too; a build whose tests run much slower
# (under an emulator of another processor) raises it. Listing the tests,
# which runs the test program too, has the same limit.
set(WEBVANE_TEST_TIMEOUT 30 CACHE STRING
    "Seconds a unit test may run before it counts as hung")

# Tests of the portable code.
set(WEBVANE_PORTABLE_TESTS
  src/platform/text_test.cc
  src/platform/file_name_test.cc
  src/platform/text_file_test.cc
  src/failure/io_check_test.cc
  src/failure/report_test.cc
  src/platform/find_bytes_test.cc
  src/pagemap/entry_test.cc
  src/pagemap/header_test.cc
  src/pagemap/page_map_test.cc
  src/dot/shorten_url_test.cc
  src/dot/dot_name_test.cc
  src/dot/graph_file_test.cc
  src/app/usage_test.cc
  src/app/parameters_test.cc
  src/app/conversion_test.cc
  src/app/process_test.cc
  src/platform/command_line_test.cc
  src/platform/windows/file_identity_test.cc
)

add_executable(webvane_tests
  ${WEBVANE_PORTABLE_TESTS}
  tests/fake_os.cc
  tests/fake_os_test.cc
  tests/fake_memory.cc
  tests/test_util.cc
  tests/write_steps.cc
)
target_include_directories(webvane_tests PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(webvane_tests PRIVATE webvane_core GTest::gtest_main)
# The failure messages as the user reads them, which the docs tests read too.
target_compile_definitions(webvane_tests PRIVATE
  WEBVANE_FAILURE_MESSAGES="${PROJECT_SOURCE_DIR}/tests/failure_messages.tsv")
gtest_discover_tests(webvane_tests DISCOVERY_MODE PRE_TEST
  DISCOVERY_TIMEOUT ${WEBVANE_TEST_TIMEOUT}
  PROPERTIES TIMEOUT ${WEBVANE_TEST_TIMEOUT})

# Tests of the drawing program's portable code, against its fake seam.
add_executable(webvane_draw_tests
  src/draw/display_text_test.cc
  src/draw/site_graph_test.cc
  src/draw/page_map_kind_test.cc
  src/draw/root_url_test.cc
  src/draw/draw_files_test.cc
  src/draw/program_search_test.cc
  src/draw/site_tree_test.cc
  src/draw/tree_dot_test.cc
  src/draw/html_map_test.cc
  src/draw/draw_run_test.cc
  tests/fake_draw_os.cc
  tests/fake_html_map_script.cc
)
target_include_directories(webvane_draw_tests PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(webvane_draw_tests
  PRIVATE webvane_draw_core GTest::gtest_main)
# The prefix lets `ctest -R draw` pick the drawing program's tests.
gtest_discover_tests(webvane_draw_tests DISCOVERY_MODE PRE_TEST
  TEST_PREFIX "draw."
  DISCOVERY_TIMEOUT ${WEBVANE_TEST_TIMEOUT}
  PROPERTIES TIMEOUT ${WEBVANE_TEST_TIMEOUT})

# Tests of the real side of the seam: the same expectations on every
# system, in Windows numbering, then those of one side.
set(WEBVANE_OS_TESTS
  src/platform/os_test.cc
)
if(WIN32)
  list(APPEND WEBVANE_OS_TESTS src/platform/windows/os_windows_test.cc)
else()
  list(APPEND WEBVANE_OS_TESTS
    src/platform/posix/os_posix_test.cc
    src/platform/posix/error_codes_test.cc
    src/platform/posix/file_names_test.cc
    src/platform/posix/cp1252_test.cc
  )
endif()

add_executable(webvane_os_tests
  ${WEBVANE_OS_TESTS}
  tests/test_util.cc
)
target_include_directories(webvane_os_tests PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(webvane_os_tests
  PRIVATE webvane_core webvane_os GTest::gtest_main)
# The errno codes as the docs list them, which the docs tests read too.
target_compile_definitions(webvane_os_tests PRIVATE
  WEBVANE_ERRNO_CODES="${PROJECT_SOURCE_DIR}/tests/errno_codes.tsv")
# Under Wine, local time follows TZ as Wine starts: the zone that the
# existence test fixes for itself elsewhere (src/platform/os_test.cc).
if(WIN32)
  set(webvane_os_tests_environment ENVIRONMENT "TZ=<+02>-2")
endif()
gtest_discover_tests(webvane_os_tests DISCOVERY_MODE PRE_TEST
  DISCOVERY_TIMEOUT ${WEBVANE_TEST_TIMEOUT}
  PROPERTIES TIMEOUT ${WEBVANE_TEST_TIMEOUT} ${webvane_os_tests_environment})

# The drawing program's side of the seam, against the real system: a small
# program of its own stands in for the programs it starts, and is found
# beside the tests as the drawing program finds webvane beside itself.
add_executable(draw_os_child tests/draw_os_child.cc)
target_link_libraries(draw_os_child PRIVATE webvane_draw_os)
set(WEBVANE_DRAW_OS_TESTS
  src/platform/draw_os_test.cc
)
if(WIN32)
  list(APPEND WEBVANE_DRAW_OS_TESTS src/platform/windows/draw_os_windows_test.cc)
else()
  list(APPEND WEBVANE_DRAW_OS_TESTS src/platform/posix/draw_os_posix_test.cc)
endif()
add_executable(webvane_draw_os_tests
  ${WEBVANE_DRAW_OS_TESTS}
  tests/test_util.cc
)
target_include_directories(webvane_draw_os_tests PRIVATE ${PROJECT_SOURCE_DIR})
# webvane's own seam holds files open as another program would.
target_link_libraries(webvane_draw_os_tests
  PRIVATE webvane_draw_os webvane_os GTest::gtest_main)
add_dependencies(webvane_draw_os_tests draw_os_child)
# Under qemu-user, the child is of the target's processor: the system starts
# it only through a binfmt_misc handler, which a container seldom has.
set(webvane_draw_os_tests_environment)
if(CMAKE_CROSSCOMPILING_EMULATOR AND NOT WIN32 AND
   NOT EXISTS /proc/sys/fs/binfmt_misc/qemu-${CMAKE_SYSTEM_PROCESSOR})
  set(webvane_draw_os_tests_environment ENVIRONMENT
    "WEBVANE_NO_STARTED_PROGRAMS=no binfmt_misc handler starts a ${CMAKE_SYSTEM_PROCESSOR} program here")
endif()
gtest_discover_tests(webvane_draw_os_tests DISCOVERY_MODE PRE_TEST
  DISCOVERY_TIMEOUT ${WEBVANE_TEST_TIMEOUT}
  PROPERTIES TIMEOUT ${WEBVANE_TEST_TIMEOUT} ${webvane_draw_os_tests_environment})
