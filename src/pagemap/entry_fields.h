// The cut of a page-map line into its five fields, shared by both programs:
// webvane fills its entry with it, and webvane-draw reads each link's
// status with it, so that the drawing shows a field exactly where webvane
// found it.

#ifndef WEBVANE_PAGEMAP_ENTRY_FIELDS_H_
#define WEBVANE_PAGEMAP_ENTRY_FIELDS_H_

#include <string_view>

namespace webvane {

// Views into the line cut; named as the first layout's columns. In the
// later layout the third field is the status code and the fourth its text.
struct TEntryFields {
  std::string_view OriginPage;
  std::string_view LinkToPage;
  std::string_view LinkToPageStatus;
  std::string_view LinkToPageTitle;
  std::string_view OriginPageDate;
};

// The first five fields of line, each cut by TakeField: an empty column is
// no field of its own, so the fields after it move left. What follows the
// fifth field is ignored, missing fields are empty.
TEntryFields CutEntry(std::string_view line);

}  // namespace webvane

#endif  // WEBVANE_PAGEMAP_ENTRY_FIELDS_H_
