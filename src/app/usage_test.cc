/*
 * Checks ProgramName on paths of several shapes. Only a backslash or a colon ends the folder part,
 * only the last dot after it starts the extension, and letter case is kept.
 */
#include "app/usage.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/test_util.h"

namespace webvane {
namespace {

using ProgramNameTest = TFakeOsTest;

TEST_F(ProgramNameTest, DropsTheFolderAndTheLastExtensionOnly) {
  struct Case {
    std::string path, lead_bytes, name;
    const char* why;
  } cases[] = {
      {"C:\\Tools\\Webvane.exe", "", "Webvane", "folder and extension go"},
      {"C:\\TOOLS\\WebVane.EXE", "", "WebVane", "letter case stays"},
      {"C:\\Tools\\web.vane.exe", "", "web.vane", "only the last extension"},
      {"C:\\Tools\\Webvane", "", "Webvane", "no extension"},
      {"C:\\my.tools\\Webvane", "", "Webvane", "a dot in a folder"},
      {"C:Webvane.exe", "", "Webvane", "a colon separates too"},
      {"/usr/bin/webvane.exe", "", "/usr/bin/webvane",
       "a slash separates nothing here"},
      {"C:\\Tools\\\x95\\Web.exe", "\x95", "\x95\\Web",
       "a backslash as second byte of a character is no separator"},
  };
  for (const Case& c : cases) {
    // With \x95 listed as a lead byte, the backslash after it is read as the second byte of that
    // character, so the folder part ends earlier.
    Fake().LeadBytes = c.lead_bytes;
    EXPECT_EQ(ProgramName(c.path.c_str()), c.name) << c.why;
  }
}

}  // namespace
}  // namespace webvane
