/*
 * Tests that labels are escaped, shown through DisplayName and cut by characters, and that the
 * tree text names nodes by index with edges from parents.
 */
#include "draw/tree_dot.h"

#include <gtest/gtest.h>

#include "draw/site_tree.h"

namespace webvane {
namespace {

TEST(TreeDot, LabelsAreEscapedShownAndCut) {
  using enum TNameEncoding;
  std::string sixty(60, 'x');
  // The first case tries to close the label and add an attribute; its quotes come out escaped.
  struct {
    std::string raw;
    TNameEncoding encoding;
    std::string label;
    const char* reason;
  } cases[] = {
      {"a\"] ; n1 [URL=\"javascript:x", Utf8,
       "a\\\"] ; n1 [URL=\\\"javascript:x", "a quote cannot end the label"},
      {"a\\Nb\\", Utf8, "a\\\\Nb\\\\", "GraphViz's \\N and a last backslash"},
      {"a&amp;b", Utf8, "a&amp;amp;b", "an entity is shown as written"},
      {"gr\xFC\xDF"
       "e",
       Windows1252,
       "gr\xC3\xBC\xC3\x9F"
       "e",
       "1252"},
      {"a\nb", Utf8,
       "a\xE2\x90\x8A"
       "b",
       "a control byte made visible"},
      {sixty, Utf8, sixty, "sixty characters are not cut"},
      {sixty + "y", Utf8, std::string(59, 'x') + "\xE2\x80\xA6",
       "sixty-one are"},
      {std::string(70, '\xFC'), Windows1252,
       [] {
         std::string s;
         // Each 1252 byte FC becomes two UTF-8 bytes, so the cut falls after 59 characters, 118
         // bytes.
         for (int i = 0; i < 59; ++i) s += "\xC3\xBC";
         return s + "\xE2\x80\xA6";
       }(),
       "counted in characters, not bytes"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TreeLabel(c.raw, c.encoding), c.label) << c.reason;
  }
}

TEST(TreeDot, NodesAreIdsAndEdgesFollowTheParents) {
  TSiteGraph graph;
  // The empty name at index 2 gets no node, so the ids go n0, n1, n3.
  graph.Names = {"https://x/", "a\"b", "", "c"};
  // Pages 0 and 2 hang under none, giving two edges.
  std::vector<uint32_t> parents = {NoParent, 0, NoParent, 1};
  EXPECT_EQ(TreeDotText(graph, parents, TNameEncoding::Utf8),
            "digraph tree {\n"
            "  graph [rankdir=LR, charset=\"UTF-8\"];\n"
            "  node [shape=box, fontsize=10];\n"
            "  n0 [label=\"https://x/\"];\n"
            "  n1 [label=\"a\\\"b\"];\n"
            "  n3 [label=\"c\"];\n"
            "  n0 -> n1;\n"
            "  n1 -> n3;\n"
            "}\n");
}

}  // namespace
}  // namespace webvane
