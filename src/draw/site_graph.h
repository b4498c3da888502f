// The graph webvane wrote, read back from its DOT file: the pages by name
// and the links between them, in the order the DOT file lists them.

#ifndef WEBVANE_DRAW_SITE_GRAPH_H_
#define WEBVANE_DRAW_SITE_GRAPH_H_

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace webvane {

struct TSiteGraph {
  // Every name the DOT file holds, once, in the order of first appearance,
  // as the page map wrote it (the DOT file's backslash escapes undone): the
  // start page first.
  std::vector<std::string> Names;
  // One link per edge line, from a page to the page it points to, as
  // indexes into Names, in the DOT file's order; Status indexes Statuses.
  struct TLink {
    uint32_t From = 0;
    uint32_t To = 0;
    uint32_t Status = 0;
  };
  std::vector<TLink> Links;
  // What the page map says it found at each link's target, each status
  // once, in the order of first appearance, as the page map wrote it.
  // Empty while the statuses are not read (the DOT file has none).
  std::vector<std::string> Statuses;
};

// Reads the text of a DOT file webvane wrote. False when the text is not of
// that layout; graph is then unspecified.
bool ReadSiteGraph(std::string_view dot_text, TSiteGraph* graph);

}  // namespace webvane

#endif  // WEBVANE_DRAW_SITE_GRAPH_H_
