// The real side of the seam, in a fresh folder. The expectations are in
// Windows numbering and hold for every side.

#include "platform/os.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <optional>
#include <set>
#include <string>

#include "app/usage.h"
#include "failure/report.h"
#include "tests/test_util.h"

namespace webvane {
namespace {

namespace fs = std::filesystem;

class OsTest : public testing::Test {
 protected:
  // Runs StartProcess once for the whole process; the static started flag keeps a second call from
  // repeating it.
  static void SetUpTestSuite() {
    static bool started = false;
    if (started) return;
    started = true;
    // The name and argv are static because StartProcess notes the parameters without copying them,
    // so they must outlive the call.
    static char name[] = "webvane_os_tests";
    static char* argv[] = {name, nullptr};
    os::StartProcess(1, argv);
  }

  // Opens name for reading, or fails the test.
  os::THandle Open(const char* name) {
    os::THandle handle = os::InvalidHandle;
    EXPECT_EQ(os::OpenForReading(name, &handle), 0) << name;
    return handle;
  }

  os::THandle Create(const char* name) {
    os::THandle handle = os::InvalidHandle;
    EXPECT_EQ(os::CreateForWriting(name, &handle), 0) << name;
    return handle;
  }

  // Everything left to read from handle.
  static std::string ReadRest(os::THandle handle, std::size_t chunk) {
    // The chunk size must not exceed the 64-byte buffer. The loop ends only when ReadBytes reports
    // 0 bytes, which is the end of the file.
    std::string bytes;
    char buffer[64];
    for (;;) {
      std::size_t got = 0;
      EXPECT_EQ(os::ReadBytes(handle, buffer, chunk, &got), 0);
      if (got == 0) return bytes;
      bytes.append(buffer, got);
    }
  }

  TTempDir Folder;
};

TEST_F(OsTest, ReadsAFileInPiecesUpToItsEnd) {
  // The explicit length of 7 keeps the embedded NUL and the bytes after it in the content. Read in
  // chunks of 3, this gives 3, 3 and 1 bytes, then the 0 that ends ReadRest.
  const std::string bytes(
      "H\r\n\0\xFF\x1A"
      "x",
      7);
  WriteFileBytes("map.txt", bytes);
  os::THandle handle = Open("map.txt");
  EXPECT_EQ(ReadRest(handle, 3), bytes);
  // got starts at 99, so a read at the end that left got untouched would show up as a failure.
  std::size_t got = 99;
  char buffer[4];
  EXPECT_EQ(os::ReadBytes(handle, buffer, sizeof buffer, &got), 0);
  EXPECT_EQ(got, 0u) << "the end stays the end";
  EXPECT_EQ(os::CloseFile(handle), 0);
}

TEST_F(OsTest, RefusedOpensGiveTheWindowsCodeAndChangeNothing) {
  WriteFileBytes("map.txt", "H\r\n");
  fs::create_directory("sub");
  struct Case {
    bool create;
    const char* name;
    int32_t code;
    const char* why;
  } cases[] = {
      {false, "gone.txt", 2, "no such file"},
      {false, "nodir/map.txt", 3, "no such folder"},
      {false, "ma*.txt", 123, "a wildcard matching a file is still no name"},
      {false, "ma?.txt", 123, "the other wildcard"},
      {false, "sub", 5, "a folder is no file"},
      {true, "nodir/out.dot", 3, "no such folder to create in"},
      {true, "ma*.txt", 123, "a wildcard matching a file"},
      {true, "sub", 5, "a folder of that name"},
  };
  for (const Case& c : cases) {
    os::THandle handle = os::InvalidHandle;
    int32_t code = c.create ? os::CreateForWriting(c.name, &handle)
                            : os::OpenForReading(c.name, &handle);
    EXPECT_EQ(code, c.code) << c.why;
  }
  // A create in a missing folder fails with 3 and makes no folder on the way.
  EXPECT_FALSE(fs::exists("nodir"));
  // The refused creates, the wildcard one among them, must not have emptied map.txt.
  EXPECT_EQ(FileBytes("map.txt"), "H\r\n");
}

TEST_F(OsTest, CreatingMakesANewFileOrEmptiesTheExistingOne) {
  WriteFileBytes("old.dot", "old content");
  for (const char* name : {"new.dot", "old.dot"}) {
    os::THandle handle = Create(name);
    EXPECT_EQ(os::FileKind(handle), os::TFileKind::Disk) << name;
    // The old file is already empty right after the create, before anything is written, so
    // CREATE_ALWAYS empties an existing file when it opens it.
    EXPECT_EQ(FileBytes(name), "") << name;
    // 11 is the length of "digraph G\r\n".
    EXPECT_EQ(os::WriteBytes(handle, "digraph G\r\n", 11), 0) << name;
    EXPECT_EQ(os::CloseFile(handle), 0) << name;
    EXPECT_EQ(FileBytes(name), "digraph G\r\n") << name;
  }
}

TEST_F(OsTest, ThePageMapCanBeReadByOthersButNeverWrittenWhileOpen) {
  WriteFileBytes("Map.TXT", "H\r\n");
  // The hard link is a second name for the same file, so the refusal below must go by the file and
  // not by its spelling.
  fs::create_hard_link("Map.TXT", "link.txt");
  // Opening "map.txt" while the file is spelled "Map.TXT" checks that names match in any letter
  // case.
  os::THandle page_map = Open("map.txt");
  os::THandle second = Open("Map.TXT");
  EXPECT_NE(second, os::InvalidHandle) << "readers share";
  EXPECT_EQ(os::CloseFile(second), 0);
  // Every spelling, and the link, must get 32 while a reader holds the file, and the content must
  // stay.
  for (const char* name : {"Map.TXT", "map.txt", "MAP.txt", "link.txt"}) {
    os::THandle handle = os::InvalidHandle;
    EXPECT_EQ(os::CreateForWriting(name, &handle), 32) << name;
    EXPECT_EQ(FileBytes("Map.TXT"), "H\r\n") << name << ": not emptied";
  }
  EXPECT_EQ(os::CloseFile(page_map), 0);
  // Once the reader has closed, the same create succeeds and empties the file.
  os::THandle handle = Create("map.txt");
  EXPECT_EQ(os::CloseFile(handle), 0);
  EXPECT_EQ(FileBytes("Map.TXT"), "") << "free again once closed";
}

TEST_F(OsTest, AFileOpenForWritingCanBeOpenedByNoOne) {
  os::THandle dot = Create("out.dot");
  os::THandle handle = os::InvalidHandle;
  // A file held open for writing refuses both a reader and a second writer, in any letter case.
  EXPECT_EQ(os::OpenForReading("out.dot", &handle), 32);
  EXPECT_EQ(os::CreateForWriting("OUT.DOT", &handle), 32);
  EXPECT_EQ(os::CloseFile(dot), 0);
}

TEST_F(OsTest, NamesAreFoundInAnyLetterCaseAndNewOnesKeepTheirSpelling) {
  WriteFileBytes("Map.TXT", "H\r\n");
  WriteFileBytes("Graph.DOT", "old");
  os::THandle page_map = Open("map.txt");
  EXPECT_EQ(ReadRest(page_map, 64), "H\r\n");
  EXPECT_EQ(os::CloseFile(page_map), 0);

  for (const char* name : {"graph.dot", "new.dot"}) {
    // "graph.dot" opens the existing Graph.DOT, while "new.dot" is created under the spelling
    // given.
    os::THandle handle = Create(name);
    EXPECT_EQ(os::WriteBytes(handle, "}", 1), 0);
    EXPECT_EQ(os::CloseFile(handle), 0);
  }
  EXPECT_EQ(FileBytes("Graph.DOT"), "}");
  std::set<std::string> names;
  // Exactly three names must remain, so creating "graph.dot" made no second file beside Graph.DOT.
  for (const auto& entry : fs::directory_iterator(".")) {
    names.insert(entry.path().filename().string());
  }
  EXPECT_EQ(names, (std::set<std::string>{"Graph.DOT", "Map.TXT", "new.dot"}))
      << "no second spelling created";
}

// Local time two hours east of UTC all year round, for the life of the
// object: a bound taken in UTC instead of local time then falls on the
// wrong side at either end of the range. Windows takes local time from the
// system's zone, which a process cannot set for itself; Wine's follows TZ
// as Wine starts, and ctest starts these tests there with this zone
// (tests/unit_tests.cmake).
class TLocalZone {
 public:
  // A POSIX TZ value: the zone named +02, with an offset of -2, which POSIX counts as two hours
  // east of UTC.
  static constexpr const char* Name = "<+02>-2";

  TLocalZone() {
#ifndef _WIN32
    // Any earlier TZ is kept so that the destructor can restore it, or unset TZ if there was none.
    if (const char* previous = std::getenv("TZ")) Previous = previous;
    setenv("TZ", Name, 1);
    // tzset makes the C library read the new TZ now rather than later.
    tzset();
#endif
  }

  ~TLocalZone() {
#ifndef _WIN32
    if (Previous) {
      setenv("TZ", Previous->c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
#endif
  }

  // Copying is forbidden because each copy's destructor would restore TZ on its own.
  TLocalZone(const TLocalZone&) = delete;
  TLocalZone& operator=(const TLocalZone&) = delete;

  // Looks only at the environment. On Windows the constructor does nothing, so this holds only
  // when TZ was set before the process started.
  static bool InEffect() {
    const char* zone = std::getenv("TZ");
    return zone != nullptr && std::strcmp(zone, Name) == 0;
  }

  // The moment at which the clocks of the zone show local.
  static std::chrono::sys_seconds At(std::chrono::local_seconds local) {
    // Local clock time minus two hours. For example, local 1980-01-01 00:00 is 1979-12-31 22:00
    // UTC.
    return std::chrono::sys_seconds{local.time_since_epoch()} -
           std::chrono::hours(2);
  }

 private:
  std::optional<std::string> Previous;
};

TEST_F(OsTest, TheExistenceTestFindsTheFirstEntryAndItsDosTime) {
  TLocalZone zone;
  if (!TLocalZone::InEffect()) {
    GTEST_SKIP() << "local time is the system's zone: start Wine with TZ="
                 << TLocalZone::Name << ", as ctest does";
  }
  WriteFileBytes("map.txt", "H\r\n");
  fs::create_directory("sub");
  using std::chrono::local_days;
  using std::chrono::year;
  // Writes the file, then sets its modification time to the moment the zone's clocks show local.
  auto modified_at = [](const char* name, std::chrono::local_seconds local) {
    WriteFileBytes(name, "H\r\n");
    fs::last_write_time(
        name, std::chrono::file_clock::from_sys(TLocalZone::At(local)));
  };
  // DOS dates cover 1980 to 2107. Each bound is tested one second before it and at it.
  const local_days first_day{year{1980} / 1 / 1};
  const local_days day_after_last{year{2108} / 1 / 1};
  const std::chrono::seconds second{1};
  modified_at("old.txt", local_days{year{1975} / 6 / 15});
  modified_at("before.txt", first_day - second);
  modified_at("first.txt", first_day);
  modified_at("late.txt", local_days{year{2100} / 6 / 15});
  modified_at("last.txt", day_after_last - second);
  modified_at("after.txt", day_after_last);
  struct Case {
    const char* name;
    bool found, is_directory, has_dos_time;
    const char* why;
  } cases[] = {
      {"map.txt", true, false, true, "a plain file"},
      {"MAP.TXT", true, false, true, "in another letter case"},
      {"old.txt", true, false, false, "modified before 1980"},
      {"before.txt", true, false, false, "the last second before 1980"},
      {"first.txt", true, false, true, "the first second of 1980"},
      {"late.txt", true, false, true, "still within 2107"},
      {"last.txt", true, false, true, "the last second of 2107"},
      {"after.txt", true, false, false, "the first second after 2107"},
      {"sub", true, true, true, "a folder"},
      {"m*.t?t", true, false, true, "wildcards"},
      {"*", true, true, true, "a lone * finds . first"},
      {"gone.txt", false, false, false, "no such file"},
      {"nodir/*", false, false, false, "no such folder"},
      {"", false, false, false, "the empty name"},
  };
  for (const Case& c : cases) {
    os::TFoundEntry found;
    // ASSERT stops the test on a wrong answer, so the entry fields are never read after a failed
    // search.
    ASSERT_EQ(os::FindFirstEntry(c.name, &found), c.found) << c.why;
    // The entry fields have meaning only when something was found.
    if (!c.found) continue;
    EXPECT_EQ(found.IsDirectory, c.is_directory) << c.why;
    EXPECT_EQ(found.HasDosTime, c.has_dos_time) << c.why;
  }
}

TEST_F(OsTest, TheProgramIsNamedAfterItsOwnFile) {
  // The name is taken from the program's own file path, which must be the test executable's file.
  EXPECT_EQ(ProgramName(os::ModuleFileName()), "webvane_os_tests");
}

TEST_F(OsTest, AReportNamesTheProgramFileAndAnOffsetWithinIt) {
  const char* module_path = nullptr;
  std::uint32_t offset = 0;
  // StartProcess lies in this program's image, so the module found is ModuleFileName and the
  // offset is past the image's start.
  ASSERT_TRUE(os::LocateAddress(
      reinterpret_cast<const void*>(&os::StartProcess), &module_path, &offset));
  EXPECT_STREQ(module_path, os::ModuleFileName());
  EXPECT_GT(offset, 0u);
  // No module holds the null address.
  EXPECT_FALSE(os::LocateAddress(nullptr, &module_path, &offset));

  // Code 2 is FileNotFound. The report must begin by naming the exception and the program, and end
  // with that code's message.
  EInOutError failure(2);
  failure.SetAddress(reinterpret_cast<const void*>(&os::StartProcess));
  TFailureReport report;
  FormatFailureReport(failure, report);
  std::string text(report.Text, report.Length);
  std::string first = "Exception EInOutError in Modul webvane_os_tests";
  EXPECT_EQ(text.substr(0, first.size()), first) << text;
  EXPECT_TRUE(text.ends_with(".\r\nDatei nicht gefunden.\r\n")) << text;
}

TEST_F(OsTest, TheStandardStreamsAreThere) {
  // Both streams must exist here; StartProcess leaves a missing stream missing and puts no file in
  // its place.
  EXPECT_NE(os::StandardOutputHandle(), os::InvalidHandle);
  EXPECT_NE(os::StandardErrorHandle(), os::InvalidHandle);
}

TEST_F(OsTest, EndingTheProcessGivesItsStatus) {
  // EXPECT_EXIT runs the call in a child process and checks that its exit status is 3.
  EXPECT_EXIT(os::EndProcess(3), testing::ExitedWithCode(3), "");
}

}  // namespace
}  // namespace webvane
