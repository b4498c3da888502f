# GoogleTest from Debian's source package, built with the project's flags.
find_package(GTest QUIET)
if(NOT GTest_FOUND)
  add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  add_library(GTest::gtest_main ALIAS gtest_main)
endif()
include(GoogleTest)

# Tests of the portable code.
add_executable(webvane_tests
  src/platform/text_test.cc
)
target_link_libraries(webvane_tests PRIVATE webvane_core webvane_os GTest::gtest_main)
gtest_discover_tests(webvane_tests DISCOVERY_MODE PRE_TEST)
