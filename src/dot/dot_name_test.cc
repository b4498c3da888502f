#include "dot/dot_name.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace webvane
