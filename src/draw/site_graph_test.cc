/*
 * Tests ReadSiteGraph on DOT texts in webvane's layout: how names are numbered and linked, how
 * escapes in a quoted name are undone, and which texts are refused.
 */
#include "draw/site_graph.h"

#include <gtest/gtest.h>

namespace webvane {
namespace {

TEST(SiteGraph, ReadsNamesOnceInOrderAndLinksByIndex) {
  TSiteGraph graph;
  // Four edges with CRLF line ends; the last links a page to itself.
  ASSERT_TRUE(
      ReadSiteGraph("digraph G\r\n{\r\n"
                    "  \"https://example.com/\" -> \"a.html\";\r\n"
                    "  \"a.html\" -> \"b/\";\r\n"
                    "  \"b/\" -> \"https://example.com/\";\r\n"
                    "  \"a.html\" -> \"a.html\";\r\n"
                    "}\r\n",
                    &graph));
  // Repeated names keep the index of their first appearance, so three names serve four links.
  EXPECT_EQ(graph.Names,
            (std::vector<std::string>{"https://example.com/", "a.html", "b/"}));
  ASSERT_EQ(graph.Links.size(), 4u);
  EXPECT_EQ(graph.Links[1].From, 1u);
  EXPECT_EQ(graph.Links[1].To, 2u);
  // b/ links back to the start page, index 0.
  EXPECT_EQ(graph.Links[2].To, 0u);
  EXPECT_EQ(graph.Links[3].From, graph.Links[3].To);
}

// In the \\%3 case the quoted text opens with two backslashes, not backslash-percent, so the first
// escape gives one backslash and %3 follows as written.
TEST(SiteGraph, UndoesWebvanesEscapes) {
  struct {
    std::string_view quoted;
    std::string name;
    const char* reason;
  } cases[] = {
      {R"(a\"b)", "a\"b", "a quote"},
      {R"(a\\b)", "a\\b", "a backslash"},
      {R"(a\0b)", std::string("a\0b", 3), "a NUL byte"},
      {R"(\%3)", "%3", "a leading percent"},
      {R"(\\%3)", "\\%3", "a backslash before a percent"},
      {R"(a%3)", "a%3", "a percent within"},
      {R"(\\\")", "\\\"", "a backslash then a quote"},
      {"", "", "the empty name"},
      {"\x01\xFC", "\x01\xFC", "other bytes as they are"},
  };
  for (const auto& c : cases) {
    TSiteGraph graph;
    // Each case becomes the target of one edge from "x", so its name is Names[1]; even the empty
    // name counts as a name of its own.
    std::string dot = "digraph G\r\n{\r\n  \"x\" -> \"" +
                      std::string(c.quoted) + "\";\r\n}\r\n";
    ASSERT_TRUE(ReadSiteGraph(dot, &graph)) << c.reason;
    ASSERT_EQ(graph.Names.size(), 2u) << c.reason;
    EXPECT_EQ(graph.Names[1], c.name) << c.reason;
  }
}

TEST(SiteGraph, RefusesWhatWebvaneDoesNotWrite) {
  struct {
    std::string_view dot;
    const char* reason;
  } cases[] = {
      {"", "nothing"},
      {"digraph G\r\n{\r\n", "no foot: cut short"},
      {"digraph G\r\n{\r\n  \"a\" -> \"b\";\r\n", "cut after an edge"},
      {"digraph G\r\n{\r\n  \"a\" -> \"b", "cut within a name"},
      {"digraph G\r\n{\r\n  \"a\\n\" -> \"b\";\r\n}\r\n", "an unknown escape"},
      {"digraph G\r\n{\r\n  \"a\\%\" -> \"b\";\r\n}\r\n",
       "an escaped percent within a name"},
      {"digraph G\r\n{\r\n}\r\nmore", "text after the foot"},
      {"graph G\r\n{\r\n}\r\n", "another head"},
  };
  // \% after the name's first byte is an unknown escape, not the leading-percent form.
  for (const auto& c : cases) {
    TSiteGraph graph;
    EXPECT_FALSE(ReadSiteGraph(c.dot, &graph)) << c.reason;
  }
  TSiteGraph graph;
  // The \r is optional before each \n.
  EXPECT_TRUE(ReadSiteGraph("digraph G\n{\n}\n", &graph))
      << "bare line ends, as a tool that changed them leaves them";
  EXPECT_TRUE(graph.Names.empty());
}

}  // namespace
}  // namespace webvane
