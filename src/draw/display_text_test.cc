/*
 * Tests the two calls of display_text together. DecideEncoding makes one choice for a whole byte
 * string, and DisplayName turns raw bytes into UTF-8 with controls and bidi controls replaced. A
 * last test runs every single byte through both encodings and checks each result with
 * DecideEncoding itself.
 */
#include "draw/display_text.h"

#include <gtest/gtest.h>

namespace webvane {
namespace {

TEST(DisplayText, DecidesTheWholeFile) {
  // The empty string counts as UTF-8 because the decode loop never runs. The cut sequence fails
  // because fewer bytes remain than its lead byte asks for.
  struct {
    std::string_view bytes;
    TNameEncoding expected;
    const char* reason;
  } cases[] = {
      {"", TNameEncoding::Utf8, "nothing to decide"},
      {"plain ascii", TNameEncoding::Utf8, "ASCII is both"},
      {"gr\xC3\xBC\xC3\x9F"
       "e/",
       TNameEncoding::Utf8, "u umlaut and sharp s in UTF-8"},
      {"gr\xFC\xDF"
       "e/",
       TNameEncoding::Windows1252, "the same in Windows-1252"},
      {"preis-\x80", TNameEncoding::Windows1252, "the euro sign of 1252"},
      {"\xC3\xBC then \xFC", TNameEncoding::Windows1252,
       "one stray byte decides for the whole file"},
      {"\xC0\xAF", TNameEncoding::Windows1252, "overlong form of /"},
      {"\xED\xA0\x80", TNameEncoding::Windows1252, "a surrogate"},
      {"\xF4\x90\x80\x80", TNameEncoding::Windows1252, "beyond U+10FFFF"},
      {"\xE2\x82", TNameEncoding::Windows1252, "cut at the end"},
      {"\xF0\x9F\x98\x80", TNameEncoding::Utf8, "four bytes"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DecideEncoding(c.bytes), c.expected) << c.reason;
  }
}

TEST(DisplayText, ShowsEveryNameAsValidVisibleText) {
  using enum TNameEncoding;
  // Both encodings meet the same Visible step, so a control shows alike whichever way its byte was
  // read. A byte that starts nothing in UTF-8 becomes one replacement character, and the next byte
  // is then read afresh.
  struct {
    std::string_view raw;
    TNameEncoding encoding;
    std::string_view shown;
    const char* reason;
  } cases[] = {
      {"a/b.html", Utf8, "a/b.html", "ASCII stays"},
      {"gr\xFC\xDF"
       "e/",
       Windows1252,
       "gr\xC3\xBC\xC3\x9F"
       "e/",
       "1252 letters become UTF-8"},
      {"preis-\x80", Windows1252, "preis-\xE2\x82\xAC", "the euro sign"},
      {"\x81", Windows1252, "\xEF\xBF\xBD",
       "a byte 1252 leaves undefined is a C1 control"},
      {std::string_view("a\0b", 3), Utf8,
       "a\xE2\x90\x80"
       "b",
       "NUL shows as its picture"},
      {"a\x01\x1F\x7F", Windows1252, "a\xE2\x90\x81\xE2\x90\x9F\xE2\x90\xA1",
       "C0 controls and DEL show as pictures"},
      {"\xC2\x85", Utf8, "\xEF\xBF\xBD", "a C1 control in UTF-8"},
      {"\xEF\xBF\xBE", Utf8, "\xEF\xBF\xBD", "U+FFFE is no XML character"},
      {"a\xFF", Utf8, "a\xEF\xBF\xBD", "a byte that starts nothing"},
      // An override would show "gnp.exe" as "exe.png": the name could pass
      // for another.
      {"\xE2\x80\xAEgnp.exe\xE2\x80\xAC", Utf8,
       "\xEF\xBF\xBDgnp.exe\xEF\xBF\xBD", "bidi overrides and embeddings"},
      {"\xE2\x81\xA7x\xE2\x81\xA9\xE2\x80\xAA", Utf8,
       "\xEF\xBF\xBDx\xEF\xBF\xBD\xEF\xBF\xBD", "bidi isolates"},
      {"\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D/", Utf8,
       "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D/", "right-to-left letters stay"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DisplayName(c.raw, c.encoding), c.shown) << c.reason;
  }
}

// Each of the 256 one-byte names, in both encodings; DecideEncoding serves as the UTF-8 check of
// the output.
TEST(DisplayText, EveryByteGivesValidUtf8WithoutControls) {
  for (TNameEncoding encoding :
       {TNameEncoding::Utf8, TNameEncoding::Windows1252}) {
    for (int byte = 0; byte < 256; ++byte) {
      std::string shown =
          DisplayName(std::string(1, static_cast<char>(byte)), encoding);
      EXPECT_EQ(DecideEncoding(shown), TNameEncoding::Utf8) << byte;
      // Only ASCII output bytes can fail here, because every byte of a multi-byte UTF-8 sequence
      // is 128 or more. The check proves that no C0 control and no DEL reaches the picture as
      // itself.
      for (char c : shown) {
        auto u = static_cast<unsigned char>(c);
        EXPECT_TRUE(u >= 0x20 && u != 0x7F) << byte;
      }
      // The UTF-8 form of code 128, the first C1 control, must not come through either.
      EXPECT_EQ(shown.find("\xC2\x80"), std::string::npos) << byte;
    }
  }
}

}  // namespace
}  // namespace webvane
