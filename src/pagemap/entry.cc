#include "pagemap/entry.h"

#include "failure/out_of_memory.h"
#include "pagemap/entry_fields.h"

namespace webvane {

void ParseEntry(std::string_view line, TXENUEntry& entry) {
  const TEntryFields fields = CutEntry(line);
  // Each field keeps its storage where the text fits: after the first
  // lines hardly a field asks for memory.
  Allocating([&] {
    entry.OriginPage.assign(fields.OriginPage);
    entry.LinkToPage.assign(fields.LinkToPage);
    entry.LinkToPageStatus.assign(fields.LinkToPageStatus);
    entry.LinkToPageTitle.assign(fields.LinkToPageTitle);
    entry.OriginPageDate.assign(fields.OriginPageDate);
  });
}

}  // namespace webvane
