// The drawing program's side of the seam, on the real system in a fresh
// folder: the same expectations on every side, in Windows numbering. The
// programs it starts are draw_os_child, found beside the tests.

#include "platform/draw_os.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/os.h"
#include "tests/test_util.h"

namespace webvane {
namespace {

namespace fs = std::filesystem;

// A name with letters of three alphabets, none of them in one ANSI code
// page, and the characters a shell would take for its own.
const char ManyAlphabets[] =
    "gr\xC3\xBC\xC3\x9F"
    "e \xE2\x82\xAC \xCF\x89 & % ^ ! ( ) '";

// Under qemu-user with no binfmt_misc handler for the target's processor, a
// started program cannot run at all; the build says so in this variable.
#define WEBVANE_SKIP_UNLESS_PROGRAMS_START()                        \
  if (const char* why = std::getenv("WEBVANE_NO_STARTED_PROGRAMS")) \
  GTEST_SKIP() << why

class DrawOsTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    static bool started = false;
    if (started) return;
    started = true;
    static char name[] = "webvane_draw_os_tests";
    static char* argv[] = {name, nullptr};
    os::StartProcess(1, argv);
  }

  // The folder as the system names it, ending in a separator, in UTF-8.
  std::string Here() const {
    std::u8string path = Folder.Path().u8string();
    return std::string(path.begin(), path.end()) + os::PathSeparators[0];
  }

  static fs::path Utf8Path(const std::string& name) {
    return fs::path(std::u8string(name.begin(), name.end()));
  }

  static std::string Child() {
    return os::ProgramFolder() + "draw_os_child" + os::ProgramSuffix;
  }

  // Runs the child with the words; its output goes to log.
  os::TProgramEnd Run(const std::vector<std::string>& words,
                      const std::string& log) {
    os::TProgramEnd end;
    end.Code = 999;
    EXPECT_EQ(os::RunProgram(Child(), words, Here(), Here() + log, &end), 0);
    return end;
  }

  TTempDir Folder;
};

TEST_F(DrawOsTest, AStartedProgramGetsEachWordAsItIs) {
  WEBVANE_SKIP_UNLESS_PROGRAMS_START();
  std::vector<std::string> words = {
      "echo",       "plain",       "two words",     "",
      "\"quoted\"", "back\\slash", "trailing\\",    "trail \\\\",
      "\\\"",       "a&b|c<d>e",   "%PATH% !x! ^",  ManyAlphabets,
      "tab\there",  "'single'",    "C:\\dir name\\"};
  os::TProgramEnd end = Run(words, "child.log");
  EXPECT_EQ(end.Kind, os::TProgramEnd::TKind::Exited);
  EXPECT_EQ(end.Code, 0u);
  std::string expected;
  for (std::size_t n = 1; n < words.size(); ++n) {
    expected += "[" + words[n] + "]\n";
  }
  // Its input is the null device, never this process's console or pipe:
  // a program that reads it must not wait for a key.
  expected += "input 0\n";
  expected += "to the error stream\n";
  EXPECT_EQ(FileBytes("child.log"), expected);
}

TEST_F(DrawOsTest, HowAStartedProgramEndedIsTold) {
  WEBVANE_SKIP_UNLESS_PROGRAMS_START();
  struct Case {
    std::vector<std::string> words;
    uint32_t code;
    const char* why;
  } cases[] = {
      {{"exit", "0"}, 0, "success"},
      {{"exit", "2"}, 2, "webvane's refusal"},
      {{"exit", "125"}, 125, "the highest status of the drawing program"},
  };
  for (const Case& c : cases) {
    os::TProgramEnd end = Run(c.words, "child.log");
    EXPECT_EQ(end.Kind, os::TProgramEnd::TKind::Exited) << c.why;
    EXPECT_EQ(end.Code, c.code) << c.why;
  }
}

TEST_F(DrawOsTest, TheProgramRunsInTheWorkingFolder) {
  WEBVANE_SKIP_UNLESS_PROGRAMS_START();
  fs::create_directory(Utf8Path(ManyAlphabets));
  std::string folder = Here() + ManyAlphabets;
  os::TProgramEnd end;
  ASSERT_EQ(
      os::RunProgram(Child(), {"make", "made"}, folder, "child.log", &end), 0);
  EXPECT_EQ(end.Code, 0u);
  EXPECT_TRUE(fs::exists(Utf8Path(ManyAlphabets) / "made"));
  EXPECT_FALSE(fs::exists("made"));
}

TEST_F(DrawOsTest, RefusedStartsGiveACodeAndLeaveNoProgramRun) {
  WEBVANE_SKIP_UNLESS_PROGRAMS_START();
  fs::create_directory("folder");
  os::THandle held = os::InvalidHandle;
  WriteFileBytes("held.log", "another program's");
  // Held as webvane holds the page map it reads: others may only read.
  ASSERT_EQ(os::OpenForReading("held.log", &held), 0);
  struct Case {
    std::string program;
    std::string log;
    int32_t code;
    bool output_refused;
    const char* why;
  } cases[] = {
      {Child(), "held.log", 32, true, "the log is held by another opener"},
      {Child(), "nofolder/child.log", 3, true, "the log's folder is missing"},
      {Child(), "folder", 5, true, "the log's name is a folder"},
      {os::ProgramFolder() + "missing" + os::ProgramSuffix, "child.log", 2,
       false, "no such program"},
  };
  for (const Case& c : cases) {
    os::TProgramEnd end;
    end.OutputRefused = !c.output_refused;
    EXPECT_EQ(os::RunProgram(c.program, {"make", "made"}, Here(),
                             Here() + c.log, &end),
              c.code)
        << c.why;
    EXPECT_EQ(end.OutputRefused, c.output_refused) << c.why;
    EXPECT_FALSE(fs::exists("made")) << c.why;
  }
  EXPECT_EQ(FileBytes("held.log"), "another program's") << "nothing emptied";
  EXPECT_EQ(os::CloseFile(held), 0);
}

TEST_F(DrawOsTest, NewFilesAreWrittenWholeAndNeverOverAnother) {
  fs::create_directory(Utf8Path(ManyAlphabets));
  std::string name = Here() + ManyAlphabets + os::PathSeparators[0] + "a.svg";
  EXPECT_EQ(os::WriteNewFile(name, "<svg/>\n"), 0);
  EXPECT_EQ(FileBytes(Utf8Path(ManyAlphabets) / "a.svg"), "<svg/>\n");
  EXPECT_EQ(os::WriteNewFile(name, "other"), 80) << "the name is taken";
  EXPECT_EQ(FileBytes(Utf8Path(ManyAlphabets) / "a.svg"), "<svg/>\n");
  EXPECT_EQ(os::WriteNewFile(Here() + "nofolder/a.svg", "x"), 3);
  EXPECT_EQ(os::WriteNewFile(Here() + "empty", ""), 0);
  EXPECT_EQ(FileBytes("empty"), "");
}

TEST_F(DrawOsTest, FilesAreReadReplacedAndRemovedUnderAnyName) {
  fs::create_directory("folder");
  std::string name = Here() + ManyAlphabets;
  ASSERT_EQ(os::WriteNewFile(name, "0123456789"), 0);
  std::string bytes = "old";
  EXPECT_EQ(os::ReadFileStart(name, 4, &bytes), 0);
  EXPECT_EQ(bytes, "0123");
  EXPECT_EQ(os::ReadFileStart(name, 100, &bytes), 0);
  EXPECT_EQ(bytes, "0123456789");
  EXPECT_EQ(os::ReadFileStart(Here() + "missing", 10, &bytes), 2);
  EXPECT_EQ(os::ReadFileStart(Here() + "folder", 10, &bytes), 5);

  EXPECT_EQ(os::PathKind(name), os::TPathKind::File);
  EXPECT_EQ(os::PathKind(Here() + "folder"), os::TPathKind::Folder);
  EXPECT_EQ(os::PathKind(Here() + "missing"), os::TPathKind::Missing);

  ASSERT_EQ(os::WriteNewFile(Here() + "new", "new"), 0);
  EXPECT_EQ(os::MoveOverFile(Here() + "new", name), 0) << "over an old one";
  EXPECT_EQ(FileBytes(Utf8Path(ManyAlphabets)), "new");
  EXPECT_EQ(os::PathKind(Here() + "new"), os::TPathKind::Missing);
  EXPECT_EQ(os::MoveOverFile(Here() + "missing", name), 2);
  EXPECT_EQ(os::RemoveFile(name), 0);
  EXPECT_EQ(os::PathKind(name), os::TPathKind::Missing);
  EXPECT_EQ(os::RemoveFile(name), 2);
}

TEST_F(DrawOsTest, TheProgramsFolderHoldsTheTests) {
  std::string folder = os::ProgramFolder();
  ASSERT_FALSE(folder.empty());
  EXPECT_TRUE(os::IsAbsolutePath(folder)) << folder;
  EXPECT_NE(std::string(os::PathSeparators).find(folder.back()),
            std::string::npos)
      << folder;
  EXPECT_EQ(os::PathKind(Child()), os::TPathKind::File) << Child();
}

TEST_F(DrawOsTest, TheEnvironmentIsReadAndTheConsoleLeftAlone) {
  EXPECT_NE(os::EnvironmentVariable("PATH"), "");
  EXPECT_EQ(os::EnvironmentVariable("WEBVANE_NEVER_SET_ANYWHERE"), "");
  // Started by the test runner, never alone in a console of its own.
  EXPECT_FALSE(os::StartedWithOwnConsole());
  for (const std::string& folder : os::GraphvizFolders()) {
    EXPECT_TRUE(os::IsAbsolutePath(folder)) << folder;
  }
}

}  // namespace
}  // namespace webvane
