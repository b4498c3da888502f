#include "pagemap/header.h"

#include "failure/out_of_memory.h"

namespace webvane {

const TXENUEntry& ExpectedHeader() {
  // Made at its first use: made at start-up, before anything can report a
  // failure, a name too long to be held in place would find no memory
  // under a tight limit and end the process unreported.
  static const TXENUEntry header = {"OriginPage", "LinkToPage",
                                    "LinkToPageStatus", "LinkToPageTitle",
                                    "OriginPageDate"};
  return header;
}

const TXENUEntry& LaterHeader() {
  // Made at its first use, as ExpectedHeader is.
  static const TXENUEntry header = {"OriginPage", "LinkToPage",
                                    "LinkToPageStatusCode",
                                    "LinkToPageStatusText", "LinkToPageTitle"};
  return header;
}

namespace {

bool SameField(const TText& read, const TText& expected) {
  std::string_view read_text = Trimmed(read);
  std::string_view expected_text = Trimmed(expected);
  // Lower-casing keeps the length, so texts of different lengths differ
  // without copying a first line of any size.
  if (read_text.size() != expected_text.size()) return false;
  bool same = false;
  Allocating(
      [&] { same = LowerCased(read_text) == LowerCased(expected_text); });
  return same;
}

}  // namespace

bool SameEntry(const TXENUEntry& read, const TXENUEntry& expected) {
  return SameField(read.OriginPage, expected.OriginPage) &&
         SameField(read.LinkToPage, expected.LinkToPage) &&
         SameField(read.LinkToPageStatus, expected.LinkToPageStatus) &&
         SameField(read.LinkToPageTitle, expected.LinkToPageTitle) &&
         SameField(read.OriginPageDate, expected.OriginPageDate);
}

bool IsAcceptedHeader(const TXENUEntry& read) {
  return SameEntry(read, ExpectedHeader()) || SameEntry(read, LaterHeader());
}

}  // namespace webvane
