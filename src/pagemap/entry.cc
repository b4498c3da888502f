#include "pagemap/entry.h"

#include "failure/io_check.h"
#include "platform/copy_bytes.h"

namespace webvane {

namespace {

// The field takes a text beyond its capacity: the general replace, which
// allocates. Out of line: after the first lines hardly a field needs it.
[[gnu::noinline]] void Replace(std::string_view text, TText& field) {
  Allocating([&] { field.assign(text); });
}

// The field keeps its storage wherever the text fits it: a text no longer
// than the field is copied over it and the field cut; a longer one within
// the capacity lengthens the field first, which allocates nothing. The
// general replace would cost more than the copy of a short field. Always
// inlined, as is the copy: a call would cost about as much as the moves.
[[gnu::always_inline]] inline void Store(std::string_view text, TText& field) {
  if (text.size() <= field.size()) {
    CopyBytes(field.data(), text.data(), text.size());
    field.resize(text.size());
  } else if (text.size() <= field.capacity()) {
    field.resize(text.size());
    CopyBytes(field.data(), text.data(), text.size());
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
