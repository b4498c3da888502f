// The tree the picture draws: each page hangs under one page that links to
// it, chosen so that the tree follows the site's own sections.

#ifndef WEBVANE_DRAW_SITE_TREE_H_
#define WEBVANE_DRAW_SITE_TREE_H_

#include <cstdint>
#include <string_view>
#include <vector>

#include "draw/site_graph.h"

namespace webvane {

inline constexpr uint32_t NoParent = UINT32_MAX;

// For each of graph.Names, the index of the page it hangs under, or
// NoParent for the start page (the first name that is not empty), for a
// page no path of links from the start reaches (each such page starts a
// tree of its own, in the order of the names) and for the empty name,
// which is no page.
//
// A page's depth is the fewest links from its tree's start. A page hangs
// under one of the pages that link to it from one level above: of those,
// the one whose folder shares the most folders with the page's own, and
// among equals the one whose link comes first in the DOT file. A page's
// first link alone may come from anywhere (every page's menu), which hung
// most pages under another section.
std::vector<uint32_t> TreeParents(const TSiteGraph& graph);

// How many whole folders the two names' folders share from the front:
// "blog/2020/a" and "blog/2021/b" share 1. What follows a '?' or '#' is
// no folder.
std::size_t SharedFolders(std::string_view a, std::string_view b);

}  // namespace webvane

#endif  // WEBVANE_DRAW_SITE_TREE_H_
