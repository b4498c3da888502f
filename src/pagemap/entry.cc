#include "pagemap/entry.h"

#include <cstring>

#include "failure/io_check.h"

namespace webvane {

void ParseEntry(std::string_view line, TXENUEntry& entry) {
  std::string_view remainder = line;
  for (TText* field :
       {&entry.OriginPage, &entry.LinkToPage, &entry.LinkToPageStatus,
        &entry.LinkToPageTitle, &entry.OriginPageDate}) {
    std::string_view text = TakeField(remainder);
    // A text no longer than the field's is copied in place and cut: the
    // general replace costs more than the copy of a short field. (An empty
    // text may have no storage, which memmove must never be given.)
    if (text.size() <= field->size()) {
      if (!text.empty()) std::memmove(field->data(), text.data(), text.size());
      field->resize(text.size());
    } else {
      Allocating([&] { field->assign(text); });
    }
  }
}

}  // namespace webvane
