// One page-map line cut into its five fields.

#ifndef WEBVANE_PAGEMAP_ENTRY_H_
#define WEBVANE_PAGEMAP_ENTRY_H_

#include <string_view>

#include "platform/text.h"

namespace webvane {

struct TXENUEntry {
  TText OriginPage;
  TText LinkToPage;
  TText LinkToPageStatus;
  TText LinkToPageTitle;
  TText OriginPageDate;
};

// Cuts the next field off remainder: remainder is trimmed, the field runs
// to the first TAB (blanks before that TAB stay in it) or takes the whole
// trimmed remainder. An empty column is therefore no field of its own.
std::string_view TakeField(std::string_view& remainder);

// Fills all five fields of entry from line; what follows the fifth field is
// ignored, missing fields are empty. Reuses the entry's storage, so a run
// that refills one entry allocates only when a field outgrows it.
void ParseEntry(std::string_view line, TXENUEntry& entry);

}  // namespace webvane

#endif  // WEBVANE_PAGEMAP_ENTRY_H_
