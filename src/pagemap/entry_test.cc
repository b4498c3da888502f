/*
 * Checks the cut of page-map lines into five fields, through ParseEntry on fresh entries and on
 * one entry reused across lines. It also calls TakeField directly to see what that call leaves
 * behind. The cases pin trimming before each field, empty columns dropping out and blanks before a
 * TAB staying. They also show that byte 160 or a NUL inside a field stays in it.
 */
#include "pagemap/entry.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace webvane {
namespace {

using TFields = std::array<std::string, 5>;

// Copies the five fields into one array, so a single comparison checks them all in order.
TFields FieldsOf(const TXENUEntry& entry) {
  return {entry.OriginPage, entry.LinkToPage, entry.LinkToPageStatus,
          entry.LinkToPageTitle, entry.OriginPageDate};
}

TEST(ParseEntry, CutsFiveFieldsSkippingEmptyColumns) {
  // Lines holding a NUL are built with an explicit length, since construction from a bare literal
  // would stop at the first NUL.
  struct Case {
    std::string line;
    TFields fields;
    const char* why;
  } cases[] = {
      {"OriginPage\tLinkToPage\tLinkToPageStatus\tLinkToPageTitle\t"
       "OriginPageDate",
       {"OriginPage", "LinkToPage", "LinkToPageStatus", "LinkToPageTitle",
        "OriginPageDate"},
       "the header names, in order"},
      {"a\t\tb\tc", {"a", "b", "c", "", ""}, "an empty column moves b left"},
      {"\t a\tb", {"a", "b", "", "", ""}, "TAB and blank at the start"},
      {"a  \tb", {"a  ", "b", "", "", ""}, "blanks before a TAB stay"},
      {"a\tb\tc\td\te\tf\tg", {"a", "b", "c", "d", "e"}, "sixth on dropped"},
      {"a\tb\tc\td\te  ", {"a", "b", "c", "d", "e"}, "last field trimmed"},
      {"a\tb\tc\td\te \tf",
       {"a", "b", "c", "d", "e "},
       "a fifth field cut before a TAB keeps its blank"},
      {"", {"", "", "", "", ""}, "empty line"},
      {" \t \t\t ", {"", "", "", "", ""}, "blanks and TABs only"},
      {" whole line, no tab ",
       {"whole line, no tab", "", "", "", ""},
       "no TAB: the trimmed line"},
      {std::string("\xA0x\ty\0z", 6),
       {"\xA0x", std::string("y\0z", 3), "", "", ""},
       "160 is no blank; a NUL inside a field stays"},
      {std::string("\0a\t\x01"
                   "b",
                   5),
       {"a", "b", "", "", ""},
       "NUL and control bytes before a field are trimmed"},
  };
  // A fresh entry per case, so no field of an earlier line can survive.
  for (const Case& c : cases) {
    TXENUEntry entry;
    ParseEntry(c.line, entry);
    EXPECT_EQ(FieldsOf(entry), c.fields) << c.why;
  }
}

// One entry refilled line after line, as a run does: each field shrinks,
// grows within its storage and grows beyond it.
TEST(ParseEntry, RefillsEveryFieldOfAReusedEntry) {
  const std::string long_text(100, 'l');
  struct Case {
    std::string line;
    TFields fields;
    const char* why;
  } lines[] = {
      {"a\tb\tc\td\te", {"a", "b", "c", "d", "e"}, "first line"},
      {"x", {"x", "", "", "", ""}, "every field after the first emptied"},
      {"xyz\tb\tc", {"xyz", "b", "c", "", ""}, "fields that grow again"},
      {long_text + "\t" + long_text,
       {long_text, long_text, "", "", ""},
       "fields that outgrow their storage"},
      {"s\t" + long_text.substr(0, 60),
       {"s", long_text.substr(0, 60), "", "", ""},
       "and shrink again"},
  };
  // Declared outside the loop, so each line refills the storage the line before left behind.
  TXENUEntry entry;
  for (const Case& c : lines) {
    ParseEntry(c.line, entry);
    EXPECT_EQ(FieldsOf(entry), c.fields) << c.why;
  }
}

TEST(TakeField, LeavesTheTextAfterTheTabAsRemainder) {
  // Each case checks both the returned field and the remainder left for the next call; the
  // remainder starts right after the TAB and is trimmed only by the next TakeField.
  struct Case {
    std::string_view remainder, field, rest;
    const char* why;
  } cases[] = {
      {" a \t b ", "a ", " b", "trimmed before the cut, not after"},
      {"\t\tb", "b", "", "leading TABs are skipped"},
      {"a\t", "a", "", "a TAB at the end leaves nothing"},
      {" \t ", "", "", "blanks and TABs only"},
  };
  for (const Case& c : cases) {
    std::string_view remainder = c.remainder;
    EXPECT_EQ(TakeField(remainder), c.field) << c.why;
    EXPECT_EQ(remainder, c.rest) << c.why;
  }
}

}  // namespace
}  // namespace webvane
