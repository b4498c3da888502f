#include "pagemap/entry.h"

#include "failure/io_check.h"
#include "platform/copy_bytes.h"

namespace webvane {

namespace {

// The field takes a text longer than it is: the general replace, which
// may allocate. Out of line: most fields fit.
[[gnu::noinline]] void Replace(std::string_view text, TText& field) {
  Allocating([&] { field.assign(text); });
}

// A text no longer than the field's is copied in place and cut: the
// general replace costs more than the copy of a short field. Always
// inlined, as is the copy: a call would cost about as much as the moves.
[[gnu::always_inline]] inline void Store(std::string_view text, TText& field) {
  if (text.size() <= field.size()) {
    CopyBytes(field.data(), text.data(), text.size());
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
