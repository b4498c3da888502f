#include "pagemap/entry.h"

#include <cstring>

#include "failure/io_check.h"

namespace webvane {

std::string_view TakeField(std::string_view& remainder) {
  remainder = Trimmed(remainder);
  const void* tab = std::memchr(remainder.data(), '\t', remainder.size());
  if (tab == nullptr) {
    std::string_view field = remainder;
    remainder = {};
    return field;
  }
  std::size_t length = static_cast<const char*>(tab) - remainder.data();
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
