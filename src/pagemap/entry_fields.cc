/*
 * Cuts one line into five consecutive TakeField results, each call taking its field off the
 * remainder the previous call left.
 */
#include "pagemap/entry_fields.h"

#include "pagemap/entry.h"

namespace webvane {

TEntryFields CutEntry(std::string_view line) {
  TEntryFields fields;
  std::string_view remainder = line;
  fields.OriginPage = TakeField(remainder);
  fields.LinkToPage = TakeField(remainder);
  fields.LinkToPageStatus = TakeField(remainder);
  fields.LinkToPageTitle = TakeField(remainder);
  fields.OriginPageDate = TakeField(remainder);
  return fields;
}

}  // namespace webvane
