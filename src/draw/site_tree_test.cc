#include "draw/site_tree.h"

#include <gtest/gtest.h>

#include <map>

namespace webvane {
namespace {

// A graph from its links, names numbered in order of first appearance.
TSiteGraph Graph(
    std::initializer_list<std::pair<std::string, std::string>> links) {
  TSiteGraph graph;
  std::map<std::string, uint32_t> index;
  auto index_of = [&](const std::string& name) {
    auto [place, added] =
        index.emplace(name, static_cast<uint32_t>(graph.Names.size()));
    if (added) graph.Names.push_back(name);
    return place->second;
  };
  for (const auto& [from, to] : links) {
    uint32_t from_index = index_of(from);
    graph.Links.push_back({from_index, index_of(to)});
  }
  return graph;
}

// Each page's parent by name; "" for none.
std::map<std::string, std::string> ParentNames(const TSiteGraph& graph) {
  std::vector<uint32_t> parents = TreeParents(graph);
  std::map<std::string, std::string> named;
  for (std::size_t i = 0; i < parents.size(); ++i) {
    named[graph.Names[i]] =
        parents[i] == NoParent ? "" : graph.Names[parents[i]];
  }
  return named;
}

TEST(SiteTree, PagesHangInTheirOwnSectionNotUnderTheirFirstLink) {
  // Every page carries a menu to both sections; the blog's posts are first
  // linked from the shop's menu, then from the blog's index.
  TSiteGraph graph = Graph({
      {"https://x/", "shop/"},
      {"https://x/", "blog/"},
      {"shop/", "blog/2020/post"},
      {"blog/", "blog/2020/post"},
      {"blog/", "blog/2020/other"},
      {"shop/", "shop/item"},
      {"blog/2020/post", "blog/2020/deep"},
      {"shop/item", "blog/2020/deep"},
      {"blog/2020/other", "blog/2020/deep"},
  });
  auto parents = ParentNames(graph);
  EXPECT_EQ(parents["https://x/"], "");
  EXPECT_EQ(parents["blog/"], "https://x/");
  EXPECT_EQ(parents["blog/2020/post"], "blog/") << "its own section";
  EXPECT_EQ(parents["shop/item"], "shop/");
  EXPECT_EQ(parents["blog/2020/deep"], "blog/2020/post")
      << "two candidates share its folder: the first link among them";
}

TEST(SiteTree, TheEarliestLevelWinsOverTheFolder) {
  // b/c is reached from the start directly; its folder's page b/ links to
  // it too, but from a level below.
  auto parents = ParentNames(Graph({{"s", "b/"}, {"s", "b/c"}, {"b/", "b/c"}}));
  EXPECT_EQ(parents["b/c"], "s");
}

TEST(SiteTree, WithoutAFolderInCommonTheFirstLinkDecides) {
  auto parents =
      ParentNames(Graph({{"s", "a"}, {"s", "b"}, {"b", "c"}, {"a", "c"}}));
  EXPECT_EQ(parents["c"], "b") << "b's link comes first in the DOT file";
}

TEST(SiteTree, EveryPageHangsUnderAtMostOneAndNoCycles) {
  TSiteGraph graph = Graph({
      {"s", "a"},
      {"a", "s"},
      {"a", "a"},
      {"a", "b"},
      {"b", "a"},
      {"orphan", "c"},
      {"c", "orphan"},
      {"s", ""},
      {"", "d"},
  });
  std::vector<uint32_t> parents = TreeParents(graph);
  auto named = ParentNames(graph);
  EXPECT_EQ(named["s"], "");
  EXPECT_EQ(named["a"], "s");
  EXPECT_EQ(named["b"], "a");
  EXPECT_EQ(named["orphan"], "") << "unreachable: a tree of its own";
  EXPECT_EQ(named["c"], "orphan");
  EXPECT_EQ(named[""], "") << "the empty name is no page";
  EXPECT_EQ(named["d"], "") << "reached only through the empty name";
  for (std::size_t i = 0; i < parents.size(); ++i) {
    // Walking up ends at a start within as many steps as there are names.
    std::size_t steps = 0;
    for (uint32_t at = static_cast<uint32_t>(i); parents[at] != NoParent;
         at = parents[at]) {
      ASSERT_LT(++steps, parents.size()) << graph.Names[i];
    }
  }
}

TEST(SiteTree, SharedFoldersCountWholeFolders) {
  struct {
    std::string_view a, b;
    std::size_t shared;
  } cases[] = {
      {"blog/2020/a", "blog/2021/b", 1},
      {"blog/2020/a", "blog/2020/b", 2},
      {"blog/", "blog/x", 1},
      {"blogs/x", "blog/x", 0},
      {"a", "b", 0},
      {"a/b?x=c/d", "a/b/c", 1},
      {"a/b#c/d", "a/z", 1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SharedFolders(c.a, c.b), c.shared) << c.a << " " << c.b;
  }
}

}  // namespace
}  // namespace webvane
