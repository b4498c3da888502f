/*
 * Tests telling a file's kind from its first bytes and cutting a page map into lines. In both,
 * byte 26 ends the input and CR LF ends a line, as in the header below.
 */
#include "draw/page_map_kind.h"

#include <gtest/gtest.h>

namespace webvane {
namespace {

constexpr std::string_view Header =
    "OriginPage\tLinkToPage\tLinkToPageStatus\tLinkToPageTitle\t"
    "OriginPageDate\r\n";

TEST(PageMapKind, TellsExportsFromTheirFirstBytes) {
  using enum TPageMapKind;
  // The file has one link line after the header, and neither the whole file nor the header alone
  // is refused here: webvane judges both.
  std::string page_map = std::string(Header) + "http://a/\thttp://a/b\r\n";
  // The bytes are held as std::string so that the unmarked UTF-16 cases, built with an explicit
  // length, keep their NULs.
  struct {
    std::string bytes;
    TPageMapKind kind;
    const char* reason;
  } cases[] = {
      {page_map, PageMap, "the page map"},
      {std::string(Header), PageMap, "its header only: webvane decides"},
      {"something else\r\n", PageMap, "webvane's header check refuses it"},
      {"", Empty, "no byte"},
      {"\x1A"
       "OriginPage",
       Empty, "Ctrl-Z ends the input at once"},
      {"\xEF\xBB\xBF" + page_map, ByteOrderMark, "saved as UTF-8 with a mark"},
      {"\xFF\xFEO\0r\0", Utf16, "UTF-16 LE with its mark"},
      {"\xFE\xFF\0O\0r", Utf16, "UTF-16 BE with its mark"},
      {std::string("O\0r\0i\0", 6), Utf16, "UTF-16 LE without a mark"},
      {std::string("\0O\0r", 4), Utf16, "UTF-16 BE without a mark"},
      {"Address\tStatus-Code\tStatus-Text\tType\tSize\r\nhttp://a/\t200\r\n",
       UrlList, "the URL list"},
      {"address \t STATUS-CODE\tstatus-text\ttype\n", UrlList,
       "any case and blanks, as the page map's own header"},
      {"Address\tStatus-Code\tStatus-Text\r\n", PageMap,
       "a fourth column is missing"},
      {"OriginPage,LinkToPage,LinkToPageStatus\r\n", CommaSeparated,
       "commas, no TAB"},
      {"\"OriginPage\";\"a,b\"\r\n", CommaSeparated, "quoted, with a comma"},
      {"OriginPage\tLink,ToPage\r\n", PageMap, "a comma beside a TAB"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RecognisePageMap(c.bytes), c.kind) << c.reason;
  }
}

// The Ctrl-Z case splits its literal after \x1A because a hex escape runs on through every hex
// digit, and "cd" would otherwise join it.
TEST(PageMapKind, ReadsLinesAsWebvaneDoes) {
  struct {
    std::string_view bytes;
    std::vector<std::string> lines;
    const char* reason;
  } cases[] = {
      {"H\r\nx\r\n", {"H", "x"}, "CR LF ends a line; no empty last line"},
      {"H\nx", {"H", "x"}, "LF, and a last line without an end"},
      {"H\r\n\r\nx\r\n", {"H", "", "x"}, "an empty line stays"},
      {"a\rb\r\n", {"ab"}, "a lone CR is dropped and ends nothing"},
      {"H\r\nab\x1A"
       "cd\r\ny\r\n",
       {"H", "ab"},
       "Ctrl-Z ends the input"},
      {"", {}, "nothing"},
  };
  // A final LF ends the last line without starting an empty one, while an empty line between two
  // line ends stays.
  for (const auto& c : cases) {
    EXPECT_EQ(PageMapLines(c.bytes), c.lines) << c.reason;
  }
}

}  // namespace
}  // namespace webvane
