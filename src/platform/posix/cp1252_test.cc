/*
 * Checks the conversion to UTF-8 byte by byte against the expected output, and that a buffer too
 * small for the next character ends the text before it.
 */
#include "platform/posix/cp1252.h"

#include <gtest/gtest.h>

#include <string>

namespace webvane::os {
namespace {

TEST(Cp1252ToUtf8, ConvertsEveryByteAsWindowsDoes) {
  struct Case {
    std::string_view text, utf8;
    const char* why;
  } cases[] = {
      {"Datei.", "Datei.", "ASCII stays"},
      {"Ung\xFCltig", "Ung\xC3\xBCltig", "the umlaut of the messages"},
      {"\x80", "\xE2\x82\xAC", "the euro sign"},
      {"\x9F", "\xC5\xB8", "the last of 0x80 to 0x9F"},
      {"\x81\x8D\x8F\x90\x9D", "\xC2\x81\xC2\x8D\xC2\x8F\xC2\x90\xC2\x9D",
       "the five undefined bytes become C1 controls"},
      {"\xA0\xFF", "\xC2\xA0\xC3\xBF", "Latin-1 above 0x9F"},
  };
  for (const Case& c : cases) {
    // 64 bytes hold every case whole, so no case here is cut short.
    char out[64];
    std::size_t length =
        Cp1252ToUtf8(c.text.data(), c.text.size(), out, sizeof out);
    EXPECT_EQ(std::string_view(out, length), c.utf8) << c.why;
  }
}

// Four bytes take "ab" but not the three bytes the euro sign needs, so the output stops at two
// bytes rather than keep part of a character.
TEST(Cp1252ToUtf8, CutsShortOnlyAtAWholeCharacter) {
  char out[4];
  std::size_t length = Cp1252ToUtf8("ab\x80", 3, out, sizeof out);
  EXPECT_EQ(std::string_view(out, length), "ab");
}

}  // namespace
}  // namespace webvane::os
