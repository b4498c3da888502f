// What the page map says the link checker found at each link's target:
// read from the page map's own lines, which the DOT file leaves out, and
// sorted into ok, redirected and broken.

#ifndef WEBVANE_DRAW_LINK_STATUS_H_
#define WEBVANE_DRAW_LINK_STATUS_H_

#include <string>
#include <string_view>
#include <vector>

#include "draw/site_graph.h"

namespace webvane {

enum class TLinkKind { Ok, Redirect, Broken };

// "ok" (in any letter case) or a code from 200 to 299 is ok, a code from
// 300 to 399 a redirect, anything else broken, an empty status too. A code
// is the status's first word when that word is all digits, so that a
// later layout's code and text, shown together, are read by their code.
TLinkKind KindOfStatus(std::string_view status);

// Gives each link of graph the status of the page-map line webvane wrote
// its edge from: webvane writes one edge per line below the header, in
// order. lines are the page map's, header first, as PageMapLines cuts
// them. False, with graph's statuses left empty, when the lines are not
// those the DOT file was written from (the page map changed in between).
bool ReadLinkStatuses(const std::vector<std::string>& lines, TSiteGraph* graph);

}  // namespace webvane

#endif  // WEBVANE_DRAW_LINK_STATUS_H_
