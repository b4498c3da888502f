// The entry point, renamed so that it can run inside the test program.
#define main WebvaneMain
#include "app/main.cc"
#undef main

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "tests/test_util.h"

namespace webvane {
namespace {

using Lines = std::vector<std::string>;
using EntryPoint = TFakeOsTest;

// The line a page map must begin with; a map holding only this line passes the header check and
// gives a complete, empty graph.
const std::string Header =
    "OriginPage\tLinkToPage\tLinkToPageStatus\tLinkToPageTitle\t"
    "OriginPageDate\r\n";

// Runs the entry point with words as its command line; the exit status.
int ExitStatusOf(Lines words) {
  // The words are taken by value, so data() yields writable char pointers that stay valid for the
  // whole call.
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  // A null pointer ends argv, as a C command line requires.
  argv.push_back(nullptr);
  try {
    // The fake system ends a process by throwing TProcessEnded with the status, so a plain return
    // here means the entry point never ended the process.
    WebvaneMain(static_cast<int>(words.size()), argv.data());
  } catch (const fake::TProcessEnded& ended) {
    return ended.Status;
  }
  ADD_FAILURE() << "the process did not end";
  return -1;
}

TEST_F(EntryPoint, ExitStatusTellsCompleteRefusedAndFailedRunsApart) {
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
    fake::Reset();
    Fake().Files["map.txt"].Bytes = c.map;
    EXPECT_EQ(ExitStatusOf(c.words), c.status) << c.why;
    // Neither a complete nor a refused run writes to standard error, and a refused run's output
    // ends in an empty line.
    EXPECT_EQ(Fake().ErrorOutput, "") << c.why;
    EXPECT_TRUE(
        Fake().Output.ends_with(c.status == 0 ? "=> Done\r\n" : "\r\n\r\n"))
        << c.why << ": the held output is written out at the end";
  }
}

TEST_F(EntryPoint, AFailureIsReportedAfterTheHeldOutputAndEndsWithStatus1) {
  Fake().Files["map.txt"].Bytes = Header;
  // The page map disappears between the existence test and the open.
  Fake().Fail("open-read", "map.txt", 1, 2);
  EXPECT_EQ(ExitStatusOf({"webvane", "map.txt", "out.dot", "r/"}), 1);
  EXPECT_TRUE(Fake().Output.ends_with("-> Opening Input File\r\n"));
  // The place after "bei" is eight uppercase hexadecimal digits that change between builds, so a
  // pattern matches it.
  EXPECT_TRUE(std::regex_match(
      Fake().ErrorOutput,
      std::regex("Exception EInOutError in Modul Webvane\\.exe bei "
                 "[0-9A-F]{8}\\.\r\nDatei nicht gefunden\\.\r\n\r\n")))
      << Fake().ErrorOutput;
  Lines writes = Fake().Calls("write");
  ASSERT_FALSE(writes.empty());
  // The journal names each write by its target and byte count, so the last write of the run is a
  // two-byte write to standard error, after all the standard output.
  EXPECT_EQ(writes.back(), "write stderr 2");
  EXPECT_TRUE(writes.front().starts_with("write stdout"))
      << "held output first";
}

}  // namespace
}  // namespace webvane
