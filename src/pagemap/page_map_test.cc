/*
 * Drives the page map reader through a fake system that holds map.txt, hands its bytes out in
 * chunks, records each call in a journal, and can refuse a chosen call with a code. Each test
 * opens through the fixture, reads with ReadAll or single calls, and closes. It checks the lines,
 * the end tests, the codes of raised EInOutError and the calls made. Line splitting is checked at
 * block boundaries by repeating cases with small chunks.
 */
#include "pagemap/page_map.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "failure/failures.h"
#include "platform/pending_io_error.h"
#include "tests/test_util.h"

namespace webvane {
namespace {

using Lines = std::vector<std::string>;

class PageMapReader : public TFakeOsTest {
 protected:
  // Opens map.txt holding bytes, handed out at most chunk bytes per read.
  void Open(const std::string& bytes, std::size_t chunk = 0) {
    Fake().Files["map.txt"].Bytes = bytes;
    Fake().ReadChunk = chunk;
    // The outcome of the open is not checked here; the refused-open test looks at PendingIoError
    // instead.
    OpenPageMap(PageMap, "map.txt");
  }

  // Reads the lines as the edge loop does, with an end test before each
  // line; asks twice each time, since asking must consume nothing. Once
  // ended, the input stays ended.
  Lines ReadAll() {
    Lines lines;
    TText line;
    while (!AtPageMapEnd(PageMap)) {
      EXPECT_FALSE(AtPageMapEnd(PageMap));
      ReadPageMapLine(PageMap, line);
      lines.push_back(line);
    }
    // Two rounds after the end: "stale" being replaced by an empty text shows that the line is
    // cleared, not left as it was.
    for (int i = 0; i < 2; ++i) {
      line = "stale";
      ReadPageMapLine(PageMap, line);
      EXPECT_EQ(line, "");
      EXPECT_TRUE(AtPageMapEnd(PageMap));
    }
    return lines;
  }

  // Shared by every case of a test; each case closes it before Reset and the next Open.
  TPageMap PageMap;
};

TEST_F(PageMapReader, SplitsLinesWhereverTheBlocksEnd) {
  struct Case {
    std::string bytes;
    Lines lines;
    const char* why;
  } cases[] = {
      {"H\r\nx\r\n", {"H", "x"}, "CR LF"},
      {"H\nx", {"H", "x"}, "LF, no line end after the last line"},
      {"H\r\n\r\nx\r\n", {"H", "", "x"}, "an empty line in between"},
      {"H\n\n", {"H", ""}, "an empty last line"},
      {"a\rb\r\n", {"ab"}, "a lone CR is dropped"},
      {"a\r\r\n", {"a"}, "a lone CR right before CR LF"},
      {"a\r", {"a"}, "a lone CR at the end of the file"},
      {"", {}, "an empty file"},
      {"\r\n", {""}, "a single line end is one empty line"},
      {"H\r\n\x1Ax\r\n", {"H"}, "byte 26 after a line end"},
      {"H\r\nab\x1A"
       "cd\r\ny\r\n",
       {"H", "ab"},
       "byte 26 inside a line"},
      {"a\r\x1A\n", {"a"}, "byte 26 between CR and LF"},
      {"\x1A", {}, "byte 26 first"},
      {std::string("a\0\x80\xFF\xA0z\n", 7),
       {std::string("a\0\x80\xFF\xA0z", 6)},
       "NUL and high bytes stay"},
  };
  // Chunks of one byte put a block boundary between every two bytes.
  for (std::size_t chunk : {0, 1, 2, 3, 5}) {
    // Chunks of 2, 3 and 5 move the boundaries to other offsets, so a CR LF or a byte 26 lands on
    // either side of one.
    for (const Case& c : cases) {
      Reset();
      Open(c.bytes, chunk);
      EXPECT_EQ(ReadAll(), c.lines) << c.why << ", chunk " << chunk;
      ClosePageMap(PageMap);
    }
  }
}

TEST_F(PageMapReader, FirstLineOfAnEmptyInputIsEmptyWithoutFailure) {
  // Both inputs end before any line: one is empty, and the other starts with byte 26, so
  // OriginPage is never read.
  for (const char* bytes : {"",
                            "\x1A"
                            "OriginPage"}) {
    Reset();
    Open(bytes);
    TText line = "stale";
    ReadPageMapLine(PageMap, line);
    EXPECT_EQ(line, "");
    EXPECT_TRUE(AtPageMapEnd(PageMap));
    ClosePageMap(PageMap);
  }
}

TEST_F(PageMapReader, ReadsWholeBlocksAndJoinsAcrossThem) {
  constexpr std::size_t Block = TPageMap::BlockSize;
  // With BlockSize 131072, this line is 262161 bytes, so one line spans three blocks.
  const std::string long_line(2 * Block + 17, 'x');
  struct Case {
    std::string bytes;
    Lines lines;
    const char* why;
  } cases[] = {
      {std::string(Block - 1, 'a') + "\r\nb",
       {std::string(Block - 1, 'a'), "b"},
       "CR ends one block, LF begins the next"},
      {std::string(Block - 1, 'a') + "\rb\n",
       {std::string(Block - 1, 'a') + "b"},
       "a lone CR at the end of a block"},
      {std::string(Block, 'a') + "\x1A"
                                 "b\n",
       {std::string(Block, 'a')},
       "byte 26 first in a block"},
      {std::string(Block - 2, 'a') + "\r\n\x1A",
       {std::string(Block - 2, 'a')},
       "line end fills the block, byte 26 next"},
      {long_line + "\r\n" + long_line,
       {long_line, long_line},
       "lines longer than two blocks"},
  };
  for (const Case& c : cases) {
    Reset();
    Open(c.bytes);
    EXPECT_EQ(ReadAll(), c.lines) << c.why;
    // The first read asks for one whole block, however the fake then hands it out.
    EXPECT_EQ(Fake().Calls("read").front(),
              "read map.txt " + std::to_string(Block))
        << c.why;
    ClosePageMap(PageMap);
  }
}

TEST_F(PageMapReader, OpeningReadsNothing) {
  Open("H\r\n");
  // Only the open is journaled; reading waits for the first line or end test.
  EXPECT_EQ(Fake().Journal, Lines{"open-read map.txt"});
}

TEST_F(PageMapReader, RefusedReadsFailTheOperationThatReads) {
  struct Case {
    bool end_test;  // the failing read comes from AtPageMapEnd
    const char* why;
  } cases[] = {{false, "ReadPageMapLine"}, {true, "AtPageMapEnd"}};
  for (const Case& c : cases) {
    Reset();
    // With chunks of 3, the first read gives H CR LF, so the first line needs nothing more and the
    // next operation must read again; that read is refused with 1117.
    Open("H\r\nx\r\n", 3);
    TText line;
    ReadPageMapLine(PageMap, line);
    Fake().Fail("read", "map.txt", 2, 1117);
    try {
      if (c.end_test) {
        AtPageMapEnd(PageMap);
      } else {
        ReadPageMapLine(PageMap, line);
      }
      // Reached only when the operation returns instead of raising.
      ADD_FAILURE() << c.why << " did not fail";
    } catch (const EInOutError& failure) {
      EXPECT_EQ(failure.IoErrorCode, 1117) << c.why;
    }
  }
}

TEST_F(PageMapReader, BrokenPipeEndsTheInput) {
  Open("H\r\nx\r\n", 3);
  // A read refused with 109 ends the input as the end of the file does: nothing is raised, and
  // only H arrives.
  Fake().Fail("read", "map.txt", 2, 109);
  EXPECT_EQ(ReadAll(), Lines{"H"});
}

TEST_F(PageMapReader, RefusedOpensLeaveTheirCode) {
  struct Case {
    std::string name;
    int32_t code;
    Lines journal;
    const char* why;
  } cases[] = {
      {"gone.txt", 2, {"open-read gone.txt"}, "a missing file"},
      {std::string(260, 'm'), 206, {}, "too long: never handed over"},
  };
  for (const Case& c : cases) {
    Reset();
    // The 260-byte name is refused with 206 before the system is asked, so the journal stays
    // empty; the missing file is asked and refused with 2.
    OpenPageMap(PageMap, c.name);
    EXPECT_EQ(PendingIoError, c.code) << c.why;
    EXPECT_FALSE(IsPageMapOpen(PageMap)) << c.why;
    EXPECT_EQ(Fake().Journal, c.journal) << c.why;
  }
}

TEST_F(PageMapReader, ARefusedCloseStillReleasesTheFile) {
  Open("H\r\n");
  Fake().Fail("close", "map.txt", 1, 5);
  // The refused close still raises, but the page map counts as closed and close is not tried
  // again.
  EXPECT_THROW(ClosePageMap(PageMap), EInOutError);
  EXPECT_FALSE(IsPageMapOpen(PageMap));
  EXPECT_EQ(Fake().Calls("close").size(), 1u);
}

}  // namespace
}  // namespace webvane
