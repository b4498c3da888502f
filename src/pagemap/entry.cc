#include "pagemap/entry.h"

#include "failure/out_of_memory.h"

namespace webvane {

void ParseEntry(std::string_view line, TXENUEntry& entry) {
  std::string_view remainder = line;
  // Each field keeps its storage where the text fits: after the first
  // lines hardly a field asks for memory.
  Allocating([&] {
    entry.OriginPage.assign(TakeField(remainder));
    entry.LinkToPage.assign(TakeField(remainder));
    entry.LinkToPageStatus.assign(TakeField(remainder));
    entry.LinkToPageTitle.assign(TakeField(remainder));
    entry.OriginPageDate.assign(TakeField(remainder));
  });
}

}  // namespace webvane
