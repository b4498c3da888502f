/*
 * Checks which first lines count as a page-map header by cutting each with ParseEntry and passing
 * the entry to IsAcceptedHeader. The cases cover both column layouts, letter case, blanks, empty
 * columns, extra columns and byte-order marks. A last test shows that SameEntry treats the
 * expected entry the same way and leaves both entries as they were.
 */
#include "pagemap/header.h"

#include <gtest/gtest.h>

#include <string>

namespace webvane {
namespace {

// The text as UTF-16 LE with its byte-order mark, as some editors save it.
std::string Utf16(std::string_view text) {
  // Each byte is followed by a zero byte, so the cut fields hold NULs inside their names and match
  // no column name.
  std::string wide = "\xFF\xFE";
  for (char c : text) wide += {c, '\0'};
  return wide;
}

TEST(IsAcceptedHeader,
     AcceptsTheNamesOfEitherLayoutInOrderInAnyCaseAndSpacing) {
  // Extra columns pass because only five fields are compared, and a later-layout line passes on
  // its first five names alone. A byte-order mark fails because its bytes stay in the first field,
  // and "OriginPageDate x" fails because trimming removes only bytes at the ends.
  struct Case {
    std::string line;
    bool accepted;
    const char* why;
  } cases[] = {
      {"OriginPage\tLinkToPage\tLinkToPageStatus\tLinkToPageTitle\t"
       "OriginPageDate",
       true, "as written"},
      {"ORIGINPAGE\tlinktopage\tLINKTOPAGESTATUS\tLinkToPageTitle\t"
       "originpagedate",
       true, "letter case does not count"},
      {" OriginPage \t LinkToPage \t LinkToPageStatus \t LinkToPageTitle \t "
       "OriginPageDate ",
       true, "blanks around the names"},
      {"OriginPage\tLinkToPage\tLinkToPageStatus\tLinkToPageTitle\t"
       "OriginPageDate\tExtra",
       true, "a sixth column is ignored"},
      {"OriginPage\t\tLinkToPage\tLinkToPageStatus\tLinkToPageTitle\t"
       "OriginPageDate",
       true, "an empty column is no field"},
      {"", false, "an empty page map"},
      {"OriginPage\tLinkToPage\tLinkToPageStatus\tOriginPageDate", false,
       "a missing column"},
      {"OriginPage LinkToPage LinkToPageStatus LinkToPageTitle "
       "OriginPageDate",
       false, "blanks instead of TABs"},
      {"LinkToPage\tOriginPage\tLinkToPageStatus\tLinkToPageTitle\t"
       "OriginPageDate",
       false, "another order"},
      {"OriginPage\tLinkToPage\tLinkToPageStatus\tLinkToPageTitle\t"
       "OriginPageDate x",
       false, "more text in the last column"},
      {"\xEF\xBB\xBFOriginPage\tLinkToPage\tLinkToPageStatus\t"
       "LinkToPageTitle\tOriginPageDate",
       false, "a byte-order mark belongs to the first column"},
      {Utf16("OriginPage\tLinkToPage\tLinkToPageStatus\tLinkToPageTitle\t"
             "OriginPageDate"),
       false, "a two-byte encoding"},
      {"OriginPage\tLinkToPage\tLinkToPageStatusCode\tLinkToPageStatusText\t"
       "LinkToPageTitle\tOriginPageDate\tOriginPageTitle",
       true, "the later layout's seven names"},
      {" originpage\t LINKTOPAGE \tLinkToPageStatusCODE\t\t "
       "linktopagestatustext \tLinkToPageTitle\t OriginPageDate",
       true, "the later layout in other case, with blanks and an empty column"},
      {"OriginPage\tLinkToPage\tLinkToPageStatusCode\tLinkToPageStatusText\t"
       "LinkToPageTitle",
       true, "the later layout's first five names only"},
      {"OriginPage\tLinkToPage\tLinkToPageStatusText\tLinkToPageStatusCode\t"
       "LinkToPageTitle\tOriginPageDate\tOriginPageTitle",
       false, "the status text before its code"},
      {"OriginPage\tLinkToPage\tLinkToPageStatusCode\tLinkToPageTitle\t"
       "OriginPageDate\tOriginPageTitle",
       false, "a status code without its text"},
      {"\xEF\xBB\xBFOriginPage\tLinkToPage\tLinkToPageStatusCode\t"
       "LinkToPageStatusText\tLinkToPageTitle\tOriginPageDate\t"
       "OriginPageTitle",
       false, "the later layout after a byte-order mark"},
      {"OriginPage\tLinkToPage\tLinkToPageStatus\tLinkToPageStatusText\t"
       "LinkToPageTitle",
       false, "the layouts mixed"},
  };
  // A fresh entry per line, as a page map's first line is read.
  for (const Case& c : cases) {
    TXENUEntry read;
    ParseEntry(c.line, read);
    EXPECT_EQ(IsAcceptedHeader(read), c.accepted) << c.why;
  }
}

TEST(SameEntry, TrimsAndLowerCasesTheExpectedEntryToo) {
  // Blanks and case differ on the expected side too, which SameField handles by trimming and
  // lower-casing both before comparing.
  TXENUEntry expected = {" ORIGINPAGE", "b", "c", "d", "e"};
  TXENUEntry read = {"originpage ", "B", "C", "D", "E"};
  EXPECT_TRUE(SameEntry(read, expected));
  // SameField compares lower-cased copies, so the read entry keeps its own case and trailing
  // blank.
  EXPECT_EQ(read.OriginPage, "originpage ") << "the entries stay unchanged";
}

}  // namespace
}  // namespace webvane
