#include "dot/dot_name.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/test_util.h"

namespace webvane {
namespace {

using namespace std::string_view_literals;
using Lines = std::vector<std::string>;

using WriteEscapedTest = TFakeOsTest;

TEST_F(WriteEscapedTest, EscapesQuoteBackslashAndNulAndNothingElse) {
  const std::string letters(300, 'a');
  const std::string backslashes(300, '\\');
  const std::string mixed = letters + "\"" + letters + std::string(90, '\0');
  struct Case {
    std::string_view name;
    std::string written;
    const char* why;
  } cases[] = {
      {"", "", "nothing"},
      {"a b\t\xFF'", "a b\t\xFF'", "other bytes pass unchanged"},
      {"a\"b", "a\\\"b", "a quote"},
      {"dir\\", "dir\\\\", "a backslash at the end"},
      {"\"\\\"", "\\\"\\\\\\\"", "only specials"},
      {"x\" -> \"y\"; \"z", "x\\\" -> \\\"y\\\"; \\\"z",
       "an injected statement stays inside the name"},
      {"a\0b"sv, "a\\0b", "a NUL as backslash and digit zero"},
      {"\0\\0\"\0"sv, "\\0\\\\0\\\"\\0", "NUL beside backslash and quote"},
      {"\0\0"sv, "\\0\\0", "only NULs"},
      {letters, letters, "a long name that needs nothing"},
      {backslashes,
       [&] {
         std::string doubled;
         for (char c : backslashes) doubled += {'\\', c};
         return doubled;
       }(),
       "escapes over several blocks"},
      {mixed,
       letters + "\\\"" + letters +
           [] {
             std::string nuls;
             for (int i = 0; i < 90; ++i) nuls += "\\0";
             return nuls;
           }(),
       "plain and escaped bytes across blocks"},
  };
  for (const Case& c : cases) {
    // A block already begun, so that escapes meet the block's end anywhere.
    for (std::size_t used : {0, 1, 127}) {
      Reset();
      TTextFile file;
      file.Create("out.dot", Console());
      std::string before(used, '-');
      (void)file.Write(before);
      WriteEscaped(file, c.name);
      file.Close();
      EXPECT_EQ(Fake().Files["out.dot"].Bytes, before + c.written)
          << c.why << ", after " << used;
      Lines writes = Fake().Calls("write");
      for (std::size_t i = 0; i + 1 < writes.size(); ++i) {
        EXPECT_EQ(writes[i], "write out.dot 128") << c.why << ", write " << i;
      }
    }
  }
}

// Each byte as WriteEscaped must write it: the reference for EscapeName.
std::string EscapedByteByByte(std::string_view name) {
  std::string escaped;
  for (char c : name) {
    if (c == '"' || c == '\\' || c == '\0') escaped += '\\';
    escaped += c == '\0' ? '0' : c;
  }
  return escaped;
}

// Names of every length up to three steps of 16, with bytes to escape at
// every place (one, or two 17 apart so that a step meets one after it has
// escaped another), near the end and far from it. Each name lies alone in
// memory and is written into exactly the room it is given: the sanitizer
// build catches a read or a store outside either.
TEST(EscapeName, EscapesInOnePassWithinTheNameAndItsRoom) {
  for (std::size_t length = 0; length <= 48; ++length) {
    for (std::size_t at = 0; at <= length; ++at) {
      for (char special : {'"', '\\', '\0'}) {
        for (std::size_t apart : {0, 17}) {
          std::string name;
          for (std::size_t i = 0; i < length; ++i) {
            name += static_cast<char>('a' + i % 26);
          }
          if (at < length) name[at] = special;
          if (apart > 0 && at + apart < length) name[at + apart] = '\\';
          std::string expected = EscapedByteByByte(name);

          std::unique_ptr<char[]> alone(new char[length]);
          name.copy(alone.get(), length);
          std::unique_ptr<char[]> room(new char[EscapedRoom(length)]);
          char* end = EscapeName({alone.get(), length}, room.get());
          EXPECT_EQ(std::string(room.get(), end), expected)
              << "length " << length << ", escape at " << at << ", then "
              << apart;
        }
      }
    }
  }
}

}  // namespace
}  // namespace webvane
