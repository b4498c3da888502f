/*
 * Tests RunProcess and FinishProcess through a fake system whose process end throws TProcessEnded
 * carrying the status. The cases cover the three statuses and failure reports written to standard
 * error after the held standard output. They also cover reports that cannot be written, standard
 * streams redirected onto the page map or the DOT file, and the final flush. PlaceMasked hides the
 * build-dependent place in each report before comparison.
 */
#include "app/process.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/pending_io_error.h"
#include "tests/test_util.h"

namespace webvane {
namespace {

using Lines = std::vector<std::string>;
using Process = TFakeOsTest;

const std::string Header =
    "OriginPage\tLinkToPage\tLinkToPageStatus\tLinkToPageTitle\t"
    "OriginPageDate\r\n";

// The report with the eight hexadecimal digits of the place, which differ
// between builds, replaced by #; anything else is left for the comparison
// to show.
std::string PlaceMasked(std::string report) {
  // Only the first " bei " counts. "... bei 0040A1B2." becomes "... bei ########."; with fewer
  // than eight bytes after it, or a byte outside 0-9 and A-F, the report comes back unchanged so
  // the comparison shows it.
  const std::string_view before = " bei ";
  std::size_t at = report.find(before);
  if (at == std::string::npos) return report;
  at += before.size();
  std::string_view place = std::string_view(report).substr(at, 8);
  if (place.size() == 8 &&
      place.find_first_not_of("0123456789ABCDEF") == std::string_view::npos) {
    report.replace(at, 8, 8, '#');
  }
  return report;
}

// Runs the process with words as its command line; the exit status.
int ExitStatusOf(Lines words) {
  // The same driver as the entry point's test, calling RunProcess directly.
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  try {
    RunProcess(static_cast<int>(words.size()), argv.data());
  } catch (const fake::TProcessEnded& ended) {
    return ended.Status;
  }
  ADD_FAILURE() << "the process did not end";
  return -1;
}

// Each case resets the fake and sets map.txt's bytes before the run.
TEST_F(Process, ExitStatusTellsCompleteRefusedAndFailedRunsApart) {
  struct Case {
    Lines words;
    std::string map;
    int status;
    const char* why;
  } cases[] = {
      {{"webvane", "map.txt", "out.dot", "r/"}, Header, 0, "complete"},
      {{"webvane", "map.txt", "out.dot"}, Header, 2, "parameters refused"},
      {{"webvane", "map.txt", "out.dot", "r/"}, "x\r\n", 2, "header refused"},
      {{"webvane", "map.txt", "out.dot", "r/"}, "", 2, "an empty page map"},
  };
  for (const Case& c : cases) {
    Reset();
    Fake().Files["map.txt"].Bytes = c.map;
    EXPECT_EQ(ExitStatusOf(c.words), c.status) << c.why;
    EXPECT_EQ(Fake().ErrorOutput, "") << c.why;
    EXPECT_TRUE(
        Fake().Output.ends_with(c.status == 0 ? "=> Done\r\n" : "\r\n\r\n"))
        << c.why << ": the held output is written out at the end";
  }
}

TEST_F(Process, AFailureIsReportedAfterTheHeldOutputAndEndsWithStatus1) {
  struct Case {
    int32_t open_code;        // the page map's open fails with it
    std::size_t refuse_from;  // memory requests refused from this size
    std::string last_message;
    std::string report;  // standard error, the place masked as ########
    const char* why;
  } cases[] = {
      {2, 0, "-> Opening Input File\r\n",
       "Exception EInOutError in Modul Webvane.exe bei ########.\r\n"
       "Datei nicht gefunden.\r\n\r\n",
       "the page map disappears between the existence test and the open"},
      {0, 1 << 20, "-> Writing GraphViz Entries\r\n",
       "Exception EOutOfMemory in Modul Webvane.exe bei ########.\r\n"
       "Zu wenig Arbeitsspeicher.\r\n\r\n",
       "a line too long for the memory there is"},
  };
  for (const Case& c : cases) {
    Reset();
    // One line of 4 << 20 bytes follows the header. With requests refused from 1 << 20 bytes,
    // reading that line fails after the entries step has been announced.
    Fake().Files["map.txt"].Bytes = Header + std::string(4 << 20, 'x');
    // An open_code of 0 leaves the open alone.
    if (c.open_code != 0) Fake().Fail("open-read", "map.txt", 1, c.open_code);
    fake::RefuseAllocationsFrom = c.refuse_from;
    EXPECT_EQ(ExitStatusOf({"webvane", "map.txt", "out.dot", "r/"}), 1)
        << c.why;
    // 0 lifts the limit again before the checks, which themselves allocate; the first case shows 0
    // refuses nothing.
    fake::RefuseAllocationsFrom = 0;
    EXPECT_TRUE(Fake().Output.ends_with(c.last_message)) << c.why;
    EXPECT_EQ(PlaceMasked(Fake().ErrorOutput), c.report) << c.why;
    Lines writes = Fake().Calls("write");
    ASSERT_FALSE(writes.empty()) << c.why;
    EXPECT_TRUE(writes.front().starts_with("write stdout"))
        << c.why << ": held output first";
    EXPECT_EQ(writes.back(), "write stderr 2") << c.why;
  }
}

// Both writes to standard error are refused, so the report is lost, yet the status is still 1.
TEST_F(Process, AnUnusableStandardErrorStillEndsWithStatus1) {
  Fake().Files["map.txt"].Bytes = Header;
  Fake().Fail("open-read", "map.txt", 1, 5);
  Fake().Fail("write", "stderr", 1, 6);
  Fake().Fail("write", "stderr", 2, 6);
  EXPECT_EQ(ExitStatusOf({"webvane", "map.txt", "out.dot", "r/"}), 1);
  EXPECT_EQ(Fake().ErrorOutput, "");
}

TEST_F(Process, AStandardStreamThatIsARefusedFileGetsNothingMore) {
  const std::string report32 =
      "Exception EInOutError in Modul Webvane.exe bei ########.\r\n"
      "E/A-Fehler 32.\r\n\r\n";
  // The output up to the page map's open, as far as a run gets when that open fails.
  const std::string to_input =
      "Webvane " WEBVANE_VERSION
      "\r\n(c) 2026 The Webvane developers\r\n\r\n"
      "-> Checking Parameters\r\n-> Parameters Accepted\r\n"
      "-> Opening Input File\r\n";
  // By the DOT file's creation one block has gone out; the rest is held.
  const std::string first_block =
      (to_input +
       "-> Input File Opened\r\n-> Reading XENU Header\r\n"
       "-> XENU Header Accepted\r\n-> Opening Output File\r\n")
          .substr(0, 128);
  struct Case {
    std::string output_name;
    std::string output_file;  // the file standard output is
    std::string error_file;   // the file standard error is
    bool held_by_another;     // another process holds the page map
    std::string output;
    std::string report;
    const char* why;
  } cases[] = {
      {"", "map.txt", "", false, "", report32,
       "standard output on the page map: the held text is dropped"},
      {"out.dot", "map.txt", "", false, "", report32,
       "the same with a named DOT file"},
      {"out.dot", "", "map.txt", false, to_input, "",
       "standard error on the page map: no report there"},
      {"out.dot", "out.dot", "", false, first_block, report32,
       "standard output on the DOT file"},
      {"out.dot", "", "", true, to_input, report32,
       "another holder: the held text and the report as always"},
  };
  // An empty file name leaves that standard stream on the console; a name makes the stream write
  // into that file.
  for (const Case& c : cases) {
    Reset();
    Fake().Files["map.txt"].Bytes = Header;
    Fake().StandardOutputFile = c.output_file;
    Fake().StandardErrorFile = c.error_file;
    // Only this case injects 32 itself; in the others the clash between a standard stream and the
    // page map produces it.
    if (c.held_by_another) Fake().Fail("open-read", "map.txt", 1, 32);
    EXPECT_EQ(ExitStatusOf({"webvane", "map.txt", c.output_name, "r/"}), 1)
        << c.why;
    EXPECT_EQ(Fake().Output, c.output) << c.why;
    EXPECT_EQ(PlaceMasked(Fake().ErrorOutput), c.report) << c.why;
    // In every case the page map keeps its bytes: nothing written through a redirected stream
    // reaches it.
    EXPECT_EQ(Fake().Files["map.txt"].Bytes, Header) << c.why;
  }
}

TEST_F(Process, TheEndWritesOutTheHeldOutputAndIgnoresItsFailure) {
  struct Case {
    bool refused;
    std::string output;
    const char* why;
  } cases[] = {{false, "held\r\n", "written out"},
               {true, "", "a refused write does not change the status"}};
  // Each case starts from a fresh fake, with one line held for standard output.
  for (const Case& c : cases) {
    Reset();
    Console().Output.WriteLine("held");
    // The first write to standard output is refused, so the flush in FinishProcess fails.
    if (c.refused) Fake().Fail("write", "stdout", 1, 232);
    EXPECT_THROW(FinishProcess(Console(), 3), fake::TProcessEnded) << c.why;
    // FinishProcess clears PendingIoError and still exits with the status it was given, here 3.
    EXPECT_EQ(Fake().ExitStatus, 3) << c.why;
    EXPECT_EQ(Fake().Output, c.output) << c.why;
    EXPECT_EQ(PendingIoError, 0) << c.why;
  }
}

}  // namespace
}  // namespace webvane
