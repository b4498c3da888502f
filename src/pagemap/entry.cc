#include "pagemap/entry.h"

#include "failure/io_check.h"

namespace webvane {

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
