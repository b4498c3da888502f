// One page-map line cut into its five fields.

#ifndef WEBVANE_PAGEMAP_ENTRY_H_
#define WEBVANE_PAGEMAP_ENTRY_H_

#include <string_view>

#include "platform/find_bytes.h"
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
// Inline: the drawing program cuts fields by the same rule without linking
// the converter's failure handling.
inline std::string_view TakeField(std::string_view& remainder) {
  remainder = Trimmed(remainder);
  const char* first = remainder.data();
  const char* last = first + remainder.size();
  const char* end = FindFirstOf<'\t'>(first, last);
  // The TAB, where there is one, belongs to neither side.
  const char* rest = end + (end != last);
  remainder = std::string_view(rest, static_cast<std::size_t>(last - rest));
  return std::string_view(first, static_cast<std::size_t>(end - first));
}

// Fills all five fields of entry from line; what follows the fifth field is
// ignored, missing fields are empty. Reuses the entry's storage, so a run
// that refills one entry allocates only when a field outgrows it.
void ParseEntry(std::string_view line, TXENUEntry& entry);

}  // namespace webvane

#endif  // WEBVANE_PAGEMAP_ENTRY_H_
