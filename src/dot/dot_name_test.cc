#include "dot/dot_name.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/test_util.h"

namespace webvane {
namespace {

using namespace std::string_view_literals;
using Lines = std::vector<std::string>;

using WriteDotNameTest = TFakeOsTest;

TEST_F(WriteDotNameTest, EscapesQuoteBackslashNulAndALeadingPercentOnly) {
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
      {"%7Ejohn/", "\\%7Ejohn/", "a % at the start, which GraphViz misreads"},
      {"%", "\\%", "a % alone"},
      {"%\"%", "\\%\\\"%", "only the first % of a name"},
      {"a%20b%", "a%20b%", "a % elsewhere is harmless"},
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
      file.Create("out.dot");
      std::string before(used, '-');
      file.Write(before);
      WriteDotName(file, c.name);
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

// Each byte as it must stand in the name: the reference.
std::string EscapedByteByByte(std::string_view name) {
  std::string escaped;
  for (char c : name) {
    if (c == '"' || c == '\\' || c == '\0') escaped += '\\';
    escaped += c == '\0' ? '0' : c;
  }
  return escaped;
}

// Names of every length up to 270, with a byte to escape at every place,
// alone or with a second one about 128 bytes after it: escapes meet plain
// runs, the search's 16-byte steps and the name's end everywhere. All names
// go one after another into one file.
TEST_F(WriteDotNameTest, EscapesEveryPlace) {
  TTextFile file;
  file.Create("out.dot");
  std::string expected;
  for (std::size_t length = 0; length <= 270; ++length) {
    for (std::size_t at = 0; at <= length; ++at) {
      for (std::size_t apart : {0, 127, 128, 129}) {
        std::string name;
        for (std::size_t i = 0; i < length; ++i) {
          name += static_cast<char>('a' + i % 26);
        }
        if (at < length) name[at] = "\"\\\0"[at % 3];
        if (apart > 0 && at + apart < length) name[at + apart] = '\\';
        WriteDotName(file, name);
        expected += EscapedByteByByte(name);
      }
    }
  }
  file.Close();
  EXPECT_TRUE(Fake().Files["out.dot"].Bytes == expected);
}

}  // namespace
}  // namespace webvane
