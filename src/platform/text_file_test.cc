/*
 * Checks TTextFile through the fake system of TFakeOsTest, whose Journal records each call and
 * whose Files hold the bytes each file receives. The cases follow text through the 128-byte buffer
 * into full blocks and a short rest at the close or flush. A character device is passed each write
 * at once, and the standard output's kind is asked only at its first write. Failures that
 * Fake().Fail arranges, or streams of unknown kind, must leave their code in PendingIoError and
 * lose exactly the text the header says they lose.
 */
#include "platform/text_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "failure/io_check.h"
#include "platform/pending_io_error.h"
#include "tests/test_util.h"

namespace webvane {
namespace {

using Lines = std::vector<std::string>;

class TextFile : public TFakeOsTest {
 protected:
  // pieces[i] bytes of the letter 'a' + i.
  static std::string Piece(std::size_t i, std::size_t size) {
    return std::string(size, static_cast<char>('a' + i % 26));
  }
};

// For {100, 300, 7} the 407 bytes leave three blocks of 128 (384) before the close and 23 at it.
// For {1000, 24} the 1024 bytes make eight blocks and no short write.
TEST_F(TextFile, DiskFilesGetFullBlocksAndTheRestAtTheClose) {
  struct Case {
    std::vector<std::size_t> pieces;
    const char* why;
  } cases[] = {
      {{5}, "less than a block"},
      {{128}, "exactly one block"},
      {{127, 1, 128, 1}, "pieces that fill the buffer exactly"},
      {{129}, "one piece longer than the buffer"},
      {{100, 300, 7}, "a piece over two blocks, across the buffer"},
      {{1000, 24}, "a multiple of 128 in the end: nothing left to close"},
  };
  for (const Case& c : cases) {
    Reset();
    TTextFile file;
    file.Create("out.dot");
    std::string expected;
    for (std::size_t i = 0; i < c.pieces.size(); ++i) {
      expected += Piece(i, c.pieces[i]);
      file.Write(Piece(i, c.pieces[i]));
    }
    // The reference is taken before the close, so the same bytes are checked both before and after
    // it.
    const std::string& bytes = Fake().Files["out.dot"].Bytes;
    EXPECT_EQ(bytes.size(), expected.size() / 128 * 128)
        << c.why << ": only full blocks before the close";
    file.Close();
    EXPECT_EQ(bytes, expected) << c.why;
    EXPECT_EQ(PendingIoError, 0) << c.why;

    Lines writes = Fake().Calls("write");
    Lines expected_writes(expected.size() / 128, "write out.dot 128");
    if (expected.size() % 128 != 0) {
      expected_writes.push_back("write out.dot " +
                                std::to_string(expected.size() % 128));
    }
    EXPECT_EQ(writes, expected_writes) << c.why;
    // The close must be the last call, with no write after it.
    EXPECT_EQ(Fake().Journal.back(), "close out.dot") << c.why;
  }
}

// PassThrough makes every Write flush. The 300-byte piece meets an empty buffer, goes out as two
// full blocks inside Put, and Flush writes the remaining 44, for 3 + 4 + 300 = 307 bytes.
TEST_F(TextFile, CharacterDevicesGetEveryWriteAtOnce) {
  Fake().Files["con"].Kind = os::TFileKind::Character;
  TTextFile file;
  file.Create("con");
  const std::string& bytes = Fake().Files["con"].Bytes;
  file.Write("abc");
  EXPECT_EQ(bytes, "abc");
  file.WriteLine("de");
  EXPECT_EQ(bytes, "abcde\r\n");
  for (const std::string& piece : Lines{Piece(0, 300)}) file.Write(piece);
  EXPECT_EQ(bytes.size(), 307u);
  EXPECT_EQ(Fake().Calls("write"),
            (Lines{"write con 3", "write con 4", "write con 128",
                   "write con 128", "write con 44"}));
  file.Close();
  // Close's Flush finds Used at 0, so it adds no write.
  EXPECT_EQ(Fake().Calls("write").size(), 5u) << "nothing held for the close";
}

// StandardOutput starts as AskAtFirstWrite, so the first Put calls OpenStandardOutput, which asks
// FileKind exactly once. Only a character device passes the line on before the flush.
TEST_F(TextFile, StandardOutputIsOpenedAtItsFirstUse) {
  struct Case {
    os::TFileKind kind;
    std::string written_before_flush;
    const char* why;
  } cases[] = {
      {os::TFileKind::Pipe, "", "a pipe is buffered"},
      {os::TFileKind::Disk, "", "a file is buffered"},
      {os::TFileKind::Character, "x\r\n", "a console gets it at once"},
  };
  for (const Case& c : cases) {
    Reset();
    Fake().StandardOutputKind = c.kind;
    EXPECT_EQ(Fake().Journal, Lines{}) << c.why << ": the console asks nothing";
    Console().Output.WriteLine("x");
    EXPECT_EQ(Fake().Calls("kind"), Lines{"kind stdout"}) << c.why;
    EXPECT_EQ(Fake().Output, c.written_before_flush) << c.why;
    Console().Output.Flush();
    EXPECT_EQ(Fake().Output, "x\r\n") << c.why;
  }
}

// OpenStandardOutput sets NoStream and PassThrough for a missing or unknown stream. The 9-byte
// line is then flushed at once, and WriteBlock leaves InvalidStreamKind.
TEST_F(TextFile, StreamsOfNoKnownKindFailWith105) {
  struct Case {
    bool has_output;
    os::TFileKind kind;
    const char* why;
  } cases[] = {
      {false, os::TFileKind::Pipe, "no standard output at all"},
      {true, os::TFileKind::Unknown, "a standard output of no known kind"},
  };
  for (const Case& c : cases) {
    Reset();
    Fake().HasStandardOutput = c.has_output;
    Fake().StandardOutputKind = c.kind;
    Console().Output.WriteLine("Webvane");
    EXPECT_EQ(PendingIoError, 105) << c.why;
  }

  Reset();
  Fake().Files["odd"].Kind = os::TFileKind::Unknown;
  TTextFile file;
  file.Create("odd");
  EXPECT_EQ(PendingIoError, 105);
  // Create closed the handle and left the state Closed, so Close flushes nothing and adds no
  // second close.
  file.Close();
  EXPECT_EQ(Fake().Journal, (Lines{"create odd", "kind odd", "close odd"}))
      << "the file of unknown kind is closed again";
}

// The 300-byte write fills the buffer with 28 bytes, and that block's write fails. Put stops
// there, dropping the block and the other 272 bytes. Only "tail" reaches the file, through a
// second write at the close.
TEST_F(TextFile, AFailedBlockLosesItsTextAndTheRestOfTheWrite) {
  TTextFile file;
  file.Create("out.dot");
  file.Write(Piece(0, 100));
  Fake().Fail("write", "out.dot", 1, 112);
  file.Write(Piece(1, 300));
  EXPECT_EQ(PendingIoError, 112);
  // Cleared by hand, as the caller's check would after handling the code.
  PendingIoError = 0;
  file.Write("tail");
  file.Close();
  EXPECT_EQ(Fake().Files["out.dot"].Bytes, "tail");
  EXPECT_EQ(Fake().Calls("write").size(), 2u) << "one failed";
  EXPECT_EQ(PendingIoError, 0);
}

// Each write refused in turn: the operation that made it leaves the code
// and starts no further write, the text of that write is lost, and what
// went before stays, also through the close that follows on every road.
TEST_F(TextFile, EachRefusedWriteLeavesItsCodeAndNothingAfterIt) {
  struct Case {
    const char* name;
    os::TFileKind kind;
    const char* why;
  } cases[] = {
      {"out.dot", os::TFileKind::Disk, "blocks"},
      {"con", os::TFileKind::Character, "every write at once"},
      {"stdout", os::TFileKind::Pipe, "the standard output in blocks"},
      {"stdout", os::TFileKind::Character, "the standard output at once"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    bool standard = std::string_view(c.name) == "stdout";
    // The builder makes a fresh run each time it is called. A file of its own lives in a
    // shared_ptr that the checked closures copy, so it outlives the builder's return.
    ExpectEachWriteCheckedInItsStep(c.name, [&] {
      Fake().Files[c.name].Kind = c.kind;
      // Both are set, so the kind applies whether the case names a file or the standard output.
      Fake().StandardOutputKind = c.kind;
      std::shared_ptr<TTextFile> own;
      TTextFile* file = &Console().Output;
      if (!standard) {
        own = std::make_shared<TTextFile>();
        file = own.get();
      }
      // Each operation followed by its check, as the program does.
      auto checked = [own, file](std::function<void(TTextFile&)> operation) {
        return [own, file, operation] {
          operation(*file);
          CheckIoError();
        };
      };
      TStepRun run;
      run.Steps = {
          checked([&](TTextFile& f) {
            // The standard output is never created; it asks for its stream at the first write.
            if (!standard) f.Create(c.name);
          }),
          checked([](TTextFile& f) { f.Write(Piece(0, 100)); }),
          checked([](TTextFile& f) { f.Write(Piece(1, 300)); }),
          checked([](TTextFile& f) { f.WriteLine("line"); }),
          checked([](TTextFile& f) { f.WriteLine(Piece(2, 200)); }),
          checked([](TTextFile& f) { f.Flush(); }),
          checked([](TTextFile& f) { f.Write("tail"); }),
      };
      // The standard output is only flushed at the end, since Close releases nothing but a file of
      // its own.
      run.CleanUp = checked([standard](TTextFile& f) {
        if (standard) {
          f.Flush();
        } else {
          f.Close();
        }
      });
      return run;
    });
  }
}

// Flush empties the buffer before its write, and Close sets the state to Closed before CloseFile.
// The second Close therefore finds nothing to write and nothing to release, and the journal holds
// a single close.
TEST_F(TextFile, TheCloseWritesOutTheBufferAndReleasesTheFileWhateverFails) {
  struct Case {
    const char* verb;
    int32_t code;
    const char* why;
  } cases[] = {
      {"write", 112, "the last block is refused"},
      {"close", 5, "the close itself is refused"},
  };
  for (const Case& c : cases) {
    Reset();
    TTextFile file;
    file.Create("out.dot");
    file.Write("held");
    Fake().Fail(c.verb, "out.dot", 1, c.code);
    file.Close();
    EXPECT_EQ(PendingIoError, c.code) << c.why;
    PendingIoError = 0;
    file.Close();
    EXPECT_EQ(PendingIoError, 0) << c.why << ": closed once";
    EXPECT_EQ(Fake().Calls("close"),
              Lines{"close out.dot" + std::string(c.code == 5 ? " -> 5" : "")})
        << c.why;
  }
}

TEST_F(TextFile, RefusedCreationsLeaveTheirCode) {
  struct Case {
    std::string name;
    int32_t code;
    Lines journal;
    const char* why;
  } cases[] = {
      {"gone/out.dot", 3, {"create gone/out.dot -> 3"}, "the system's code"},
      {std::string(260, 'o'), 206, {}, "too long: never handed over"},
  };
  for (const Case& c : cases) {
    Reset();
    // Armed in every case, but only the first case uses that name.
    Fake().Fail("create", "gone/out.dot", 1, 3);
    TTextFile file;
    file.Create(c.name);
    EXPECT_EQ(PendingIoError, c.code) << c.why;
    // After a refused creation the state is still Closed, so the close calls nothing.
    file.Close();
    EXPECT_EQ(Fake().Journal, c.journal) << c.why << ": nothing to close";
  }
}

}  // namespace
}  // namespace webvane
