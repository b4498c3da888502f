#include "pagemap/entry.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

#include "pagemap/find_bytes.h"

namespace webvane {
namespace {

using TFields = std::array<std::string, 5>;

TFields FieldsOf(const TXENUEntry& entry) {
  return {entry.OriginPage, entry.LinkToPage, entry.LinkToPageStatus,
          entry.LinkToPageTitle, entry.OriginPageDate};
}

TEST(ParseEntry, CutsFiveFieldsSkippingEmptyColumns) {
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
  for (const Case& c : cases) {
    TXENUEntry entry;
    ParseEntry(c.line, entry);
    EXPECT_EQ(FieldsOf(entry), c.fields) << c.why;
  }
}

TEST(ParseEntry, RefillsEveryFieldOfAReusedEntry) {
  TXENUEntry entry;
  ParseEntry("a\tb\tc\td\te", entry);
  ParseEntry("x", entry);
  EXPECT_EQ(FieldsOf(entry), (TFields{"x", "", "", "", ""}));
  ParseEntry("xyz\tb\tc", entry);
  EXPECT_EQ(FieldsOf(entry), (TFields{"xyz", "b", "c", "", ""}))
      << "fields that grow again";
}

TEST(TakeField, LeavesTheTextAfterTheTabAsRemainder) {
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

// Both forms of the search, on stretches of every length up to three steps
// of 16 and a find at every place, with the bytes after the stretch holding
// the bytes looked for: nothing outside the stretch may count.
TEST(FindFirstOf, BothFormsFindTheFirstOfTheBytesAndNothingOutside) {
  using Search = const char* (*)(const char*, const char*);
  struct Form {
    Search tab, special;
    const char* name;
  } forms[] = {
      {FindFirstOf<'\t'>, FindFirstOf<'"', '\\', '\0'>, "as built"},
      {FindFirstOfPortable<'\t'>, FindFirstOfPortable<'"', '\\', '\0'>,
       "portable"},
  };
  for (const Form& form : forms) {
    for (std::size_t length = 0; length <= 48; ++length) {
      for (std::size_t at = 0; at <= length; ++at) {
        // '\t' and '"' at the find; '\\' and NUL after it, to be passed by.
        std::string text(length, 'a');
        text += "\t\"\\";
        text += '\0';
        for (char byte : {'\t', '"'}) {
          if (at < length) {
            text[at] = byte;
            if (at + 1 < length) text[at + 1] = byte == '\t' ? '\\' : '\0';
          }
          Search search = byte == '\t' ? form.tab : form.special;
          const char* first = text.data();
          EXPECT_EQ(search(first, first + length) - first,
                    static_cast<std::ptrdiff_t>(at))
              << form.name << ", length " << length << ", find at " << at;
          // The stretch alone in memory of its own: the sanitizer build
          // catches a read past it.
          std::unique_ptr<char[]> alone(new char[length]);
          text.copy(alone.get(), length);
          EXPECT_EQ(search(alone.get(), alone.get() + length) - alone.get(),
                    static_cast<std::ptrdiff_t>(at))
              << form.name << ", alone, length " << length;
          text.replace(0, length, length, 'a');
        }
      }
    }
  }
}

}  // namespace
}  // namespace webvane
