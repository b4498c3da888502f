#include "pagemap/header.h"

#include "failure/io_check.h"

namespace webvane {

const TXENUEntry ExpectedHeader = {"OriginPage", "LinkToPage",
                                   "LinkToPageStatus", "LinkToPageTitle",
                                   "OriginPageDate"};

const TXENUEntry LaterHeader = {"OriginPage", "LinkToPage",
                                "LinkToPageStatusCode", "LinkToPageStatusText",
                                "LinkToPageTitle"};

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
  return SameEntry(read, ExpectedHeader) || SameEntry(read, LaterHeader);
}

}  // namespace webvane
