/*
 * Tests Trimmed, which drops bytes up to 32 only at the ends, and LowerCased, which lowers the
 * letters of a copy and leaves its source unchanged.
 */
#include "platform/text.h"

#include <gtest/gtest.h>

namespace webvane {
namespace {

TEST(Text, TrimmedRemovesOnlyBytesUpTo32AtEitherEnd) {
  struct Case {
    std::string_view text, trimmed, why;
  } cases[] = {
      {"", "", "empty stays empty"},
      {std::string_view("\0\t \r\n\x1F", 6), "", "only low bytes"},
      {" a b ", "a b", "inner blank stays"},
      {"\xA0x\xA0", "\xA0x\xA0", "non-breaking space is no blank"},
      {"\x7F", "\x7F", "DEL stays"},
      {std::string_view("a\0b", 3), std::string_view("a\0b", 3), "inner NUL"},
  };
  for (const Case& c : cases) EXPECT_EQ(Trimmed(c.text), c.trimmed) << c.why;
}

TEST(Text, LowerCasedCopiesEveryByteAndLeavesTheSourceAlone) {
  // The length 9 keeps the NUL and the byte 0xC4 after it, which a C string would end before.
  const std::string source("MAP.Txt\0\xC4", 9);
  TText lowered = LowerCased(source);
  EXPECT_EQ(lowered, std::string("map.txt\0\xC4", 9));
  EXPECT_EQ(source, std::string("MAP.Txt\0\xC4", 9));
}

}  // namespace
}  // namespace webvane
