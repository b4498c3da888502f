/*
 * Chooses one parent per page by a breadth-first walk from each unplaced start in name order;
 * among links reaching a page from the level just above, the origin sharing most folders with the
 * page wins, ties going to the earlier DOT link.
 */
#include "draw/site_tree.h"

#include <string_view>

namespace webvane {

namespace {

std::string_view FolderOf(std::string_view name) {
  // "a/b?x=c/d" gives "a/"; no slash, no folder.
  name = name.substr(0, name.find_first_of("?#"));
  std::size_t slash = name.rfind('/');
  return slash == std::string_view::npos ? std::string_view{}
                                         : name.substr(0, slash + 1);
}

struct TOutLink {
  uint32_t To;
  uint32_t Order;  // the link's place in the DOT file
};

}  // namespace

std::size_t SharedFolders(std::string_view a, std::string_view b) {
  std::string_view folder_a = FolderOf(a);
  std::string_view folder_b = FolderOf(b);
  std::size_t shared = 0;
  std::size_t i = 0;
  while (i < folder_a.size() && i < folder_b.size() &&
         folder_a[i] == folder_b[i]) {
    // Only slashes in the common prefix count: "blogs/" and "blog/" part at the s, giving 0.
    if (folder_a[i] == '/') ++shared;
    ++i;
  }
  return shared;
}

std::vector<uint32_t> TreeParents(const TSiteGraph& graph) {
  const std::size_t count = graph.Names.size();
  std::vector<std::vector<TOutLink>> out(count);
  for (uint32_t order = 0; order < graph.Links.size(); ++order) {
    const TSiteGraph::TLink& link = graph.Links[order];
    // Links to or from the empty name are dropped, so a page reached only through it starts a tree
    // of its own.
    if (graph.Names[link.From].empty() || graph.Names[link.To].empty()) {
      continue;
    }
    out[link.From].push_back({link.To, order});
  }

  std::vector<uint32_t> parent(count, NoParent);
  // Which tree a placed page belongs to (its start's index) and its level
  // in that tree; NoParent while unplaced.
  std::vector<uint32_t> tree(count, NoParent);
  std::vector<uint32_t> depth(count, 0);
  // For a page of the level being built: how good its parent is so far.
  std::vector<std::size_t> best_shared(count, 0);
  std::vector<uint32_t> best_order(count, 0);
  std::vector<uint32_t> level;
  std::vector<uint32_t> next;
  for (uint32_t start = 0; start < count; ++start) {
    if (tree[start] != NoParent || graph.Names[start].empty()) continue;
    tree[start] = start;
    level.assign(1, start);
    while (!level.empty()) {
      next.clear();
      for (uint32_t from : level) {
        for (const TOutLink& link : out[from]) {
          uint32_t to = link.To;
          std::size_t shared =
              SharedFolders(graph.Names[to], graph.Names[from]);
          if (tree[to] == NoParent) {
            tree[to] = start;
            depth[to] = depth[from] + 1;
            next.push_back(to);
          } else if (tree[to] != start || depth[to] != depth[from] + 1 ||
                     shared < best_shared[to] ||
                     (shared == best_shared[to] &&
                      link.Order > best_order[to])) {
            continue;
          }
          parent[to] = from;
          best_shared[to] = shared;
          best_order[to] = link.Order;
        }
      }
      level.swap(next);
    }
  }
  return parent;
}

}  // namespace webvane
