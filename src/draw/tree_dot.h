// The DOT text GraphViz draws the tree from. Names reach it only as
// labels, in quotes, escaped: the nodes are n0, n1, ... after their index
// in the graph, so no name can become a statement or an attribute of its
// own.

#ifndef WEBVANE_DRAW_TREE_DOT_H_
#define WEBVANE_DRAW_TREE_DOT_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "draw/display_text.h"
#include "draw/site_graph.h"

namespace webvane {

// How many characters of a name a label shows; a longer name is cut and
// ends in an ellipsis.
inline constexpr std::size_t LabelLength = 60;

// The name as it stands between the quotes of a label: shown through
// DisplayName, cut to LabelLength characters, with \ and " escaped and &
// written as an entity (GraphViz reads entities in labels, so a name that
// holds "&amp;" would lose letters).
std::string TreeLabel(std::string_view raw, TNameEncoding encoding);

// The whole tree in UTF-8, left to right: one node per page (the empty
// name is none), one edge from each page to every page hanging under it
// (parents as TreeParents gives them).
std::string TreeDotText(const TSiteGraph& graph,
                        const std::vector<uint32_t>& parents,
                        TNameEncoding encoding);

}  // namespace webvane

#endif  // WEBVANE_DRAW_TREE_DOT_H_
