#include "pagemap/entry.h"

#include <cstring>

#include "failure/io_check.h"

namespace webvane {

namespace {

// The field takes a text longer than it is: the general replace, which
// may allocate. Out of line: most fields fit.
[[gnu::noinline]] void Replace(std::string_view text, TText& field) {
  Allocating([&] { field.assign(text); });
}

// A text no longer than the field's is copied in place and cut: the
// general replace costs more than the copy of a short field. (An empty
// text may have no storage, which memmove must never be given.)
inline void Store(std::string_view text, TText& field) {
  if (text.size() <= field.size()) {
    if (!text.empty()) std::memmove(field.data(), text.data(), text.size());
    field.resize(text.size());
  } else {
    Replace(text, field);
  }
}

}  // namespace

void ParseEntry(std::string_view line, TXENUEntry& entry) {
  std::string_view remainder = line;
  Store(TakeField(remainder), entry.OriginPage);
  Store(TakeField(remainder), entry.LinkToPage);
  Store(TakeField(remainder), entry.LinkToPageStatus);
  Store(TakeField(remainder), entry.LinkToPageTitle);
  Store(TakeField(remainder), entry.OriginPageDate);
}

}  // namespace webvane
