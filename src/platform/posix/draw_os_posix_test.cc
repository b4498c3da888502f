// The POSIX side of the drawing seam: names are bytes, a signal is a
// crash, and another program's lock keeps the log.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "platform/draw_os.h"
#include "tests/test_util.h"

namespace webvane {
namespace {

TEST(DrawOsPosix, NamesAreTheFileSystemsBytes) {
  // Only A to Z fold: the bytes of a UTF-8 letter stay as they are.
  EXPECT_EQ(os::LowerCaseName("MySite \xC3\x84.TXT"), "mysite \xC3\x84.txt");
  EXPECT_EQ(os::NameForWebvane("/any/", "\xCF\x89.txt"), "\xCF\x89.txt");
  struct Case {
    const char* path;
    bool absolute;
  } cases[] = {{"/usr/bin", true},
               {"bin", false},
               {"./bin", false},
               {"", false},
               {"C:\\x", false}};
  for (const Case& c : cases) {
    EXPECT_EQ(os::IsAbsolutePath(c.path), c.absolute) << c.path;
  }
}

TEST(DrawOsPosix, AProgramEndedByASignalCrashed) {
  if (const char* why = std::getenv("WEBVANE_NO_STARTED_PROGRAMS")) {
    GTEST_SKIP() << why;
  }
  TTempDir folder;
  os::TProgramEnd end;
  std::string child = os::ProgramFolder() + "draw_os_child";
  ASSERT_EQ(os::RunProgram(child, {"signal"}, "", "child.log", &end), 0);
  EXPECT_EQ(end.Kind, os::TProgramEnd::TKind::Crashed);
  EXPECT_EQ(end.Code, 15u);
}

TEST(DrawOsPosix, ALogLockedByAnotherProgramIsLeftToIt) {
  TTempDir folder;
  WriteFileBytes("held.log", "theirs");
  // The two ways other programs lock a whole file, each alone.
  for (bool record_lock : {true, false}) {
    int other = open("held.log", O_RDWR);
    ASSERT_GE(other, 0);
    if (record_lock) {
      struct flock lock = {};
      lock.l_type = F_WRLCK;
      lock.l_whence = SEEK_SET;
      ASSERT_EQ(fcntl(other, F_OFD_SETLK, &lock), 0);
    } else {
      ASSERT_EQ(flock(other, LOCK_EX), 0);
    }
    os::TProgramEnd end;
    EXPECT_EQ(os::RunProgram(os::ProgramFolder() + "draw_os_child",
                             {"exit", "0"}, "", "held.log", &end),
              32)
        << record_lock;
    EXPECT_EQ(FileBytes("held.log"), "theirs") << record_lock;
    close(other);
  }
}

}  // namespace
}  // namespace webvane
