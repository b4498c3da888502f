// The Windows side of the drawing seam: names in the wide API, webvane's
// ANSI names, and the exit codes only a crash gives.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/draw_os.h"
#include "tests/test_util.h"

namespace webvane {
namespace {

TEST(DrawOsWindows, NamesAreLowerCasedAndJudgedAsWindowsDoes) {
  EXPECT_EQ(os::LowerCaseName("MySite \xC3\x84\xCE\xA9.TXT"),
            "mysite \xC3\xA4\xCF\x89.txt");
  struct Case {
    const char* path;
    bool absolute;
  } cases[] = {
      {"C:\\Sites", true}, {"c:/sites", true}, {"\\\\server\\share", true},
      {"C:sites", false},  {"\\sites", false}, {"sites\\a", false},
      {"", false},         {"1:\\x", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(os::IsAbsolutePath(c.path), c.absolute) << c.path;
  }
}

TEST(DrawOsWindows, WebvaneIsHandedANameItCanOpen) {
  TTempDir folder;
  std::u8string here_u8 = folder.Path().u8string();
  std::string here(here_u8.begin(), here_u8.end());
  // Windows-1252 holds these letters, so the name stays.
  EXPECT_EQ(os::NameForWebvane(here,
                               "gr\xC3\xBC\xC3\x9F"
                               "e \xE2\x82\xAC.txt"),
            "gr\xC3\xBC\xC3\x9F"
            "e \xE2\x82\xAC.txt");
  // An omega it lacks: the short name of a file that exists, which finds
  // the same file; none for a file that does not.
  const char omega[] = "site \xCF\x89 map.txt";
  ASSERT_EQ(os::WriteNewFile(here + "\\" + omega, "bytes"), 0);
  std::string short_name = os::NameForWebvane(here, omega);
  ASSERT_FALSE(short_name.empty());
  EXPECT_EQ(short_name.find('\xCF'), std::string::npos) << short_name;
  std::string bytes;
  EXPECT_EQ(os::ReadFileStart(here + "\\" + short_name, 100, &bytes), 0);
  EXPECT_EQ(bytes, "bytes");
  EXPECT_EQ(os::NameForWebvane(here, "missing \xCF\x89.txt"), "");
}

TEST(DrawOsWindows, OnlyTheSystemsExceptionCodesAreCrashes) {
  TTempDir folder;
  struct Case {
    const char* status;
    bool crashed;
    const char* why;
  } cases[] = {
      {"0xC0000005", true, "an access violation"},
      {"0xC0000409", true, "a failed check of the stack"},
      {"0x80000003", true, "a break point, a warning code"},
      {"0xFFFFFFFF", false, "exit(-1), a program's own"},
      {"0xE0000001", false, "a code with the customer bit, a program's own"},
      {"3", false, "abort()"},
  };
  for (const Case& c : cases) {
    os::TProgramEnd end;
    ASSERT_EQ(os::RunProgram(os::ProgramFolder() + "draw_os_child.exe",
                             {"exit", c.status}, "", "child.log", &end),
              0);
    EXPECT_EQ(end.Kind, c.crashed ? os::TProgramEnd::TKind::Crashed
                                  : os::TProgramEnd::TKind::Exited)
        << c.why;
    EXPECT_EQ(end.Code, std::stoul(c.status, nullptr, 0)) << c.why;
  }
}

}  // namespace
}  // namespace webvane
