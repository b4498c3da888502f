// What a file given as a page map is, told from its bytes before webvane
// reads it, so that a wrong export gets a sentence saying which export to
// make instead of webvane's refusal.

#ifndef WEBVANE_DRAW_PAGE_MAP_KIND_H_
#define WEBVANE_DRAW_PAGE_MAP_KIND_H_

#include <string>
#include <string_view>
#include <vector>

namespace webvane {

enum class TPageMapKind {
  PageMap,         // anything below; webvane's own header check decides
  Empty,           // no byte before the end of its input
  ByteOrderMark,   // UTF-8 with a byte-order mark in front of its header
  Utf16,           // two bytes a character, with or without a mark
  UrlList,         // the link checker's other TAB export, of URLs
  CommaSeparated,  // a first line of commas and no TAB
};

TPageMapKind RecognisePageMap(std::string_view bytes);

// The lines of a page map as webvane reads them: each ends at LF, a CR
// before the LF and every other CR are no part of it, and a byte 26 ends
// the input. The first line is the header.
std::vector<std::string> PageMapLines(std::string_view bytes);

}  // namespace webvane

#endif  // WEBVANE_DRAW_PAGE_MAP_KIND_H_
