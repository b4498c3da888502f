#include "pagemap/entry.h"

#include "failure/io_check.h"

namespace webvane {

std::string_view TakeField(std::string_view& remainder) {
  remainder = Trimmed(remainder);
  // Not memchr: an empty remainder may have no storage at all, and memchr
  // must never be given a null pointer, even for no bytes.
  std::size_t length = remainder.find('\t');
  if (length == std::string_view::npos) {
    std::string_view field = remainder;
    remainder = {};
    return field;
  }
  std::string_view field = remainder.substr(0, length);
  remainder.remove_prefix(length + 1);
  return field;
}

void ParseEntry(std::string_view line, TXENUEntry& entry) {
  std::string_view remainder = line;
  for (TText* field :
       {&entry.OriginPage, &entry.LinkToPage, &entry.LinkToPageStatus,
        &entry.LinkToPageTitle, &entry.OriginPageDate}) {
    std::string_view text = TakeField(remainder);
    Allocating([&] { field->assign(text); });
  }
}

}  // namespace webvane
