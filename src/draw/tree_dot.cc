/*
 * Writes the parent tree as GraphViz DOT text: each named page becomes a node labelled with its
 * display name, cut and escaped by TreeLabel, and each parent link becomes an edge.
 */
#include "draw/tree_dot.h"

#include "draw/site_tree.h"

namespace webvane {

namespace {

bool StartsCharacter(char byte) {
  // UTF-8 continuation bytes are 10xxxxxx; any other byte begins a character.
  return (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
}

}  // namespace

std::string TreeLabel(std::string_view raw, TNameEncoding encoding) {
  std::string shown = DisplayName(raw, encoding);
  // DisplayName gives valid UTF-8: characters are counted by their first
  // bytes, and the cut falls before one.
  std::size_t characters = 0;
  for (std::size_t i = 0; i < shown.size(); ++i) {
    if (!StartsCharacter(shown[i])) continue;
    // On reaching the 60th character, cut only if more than that one is left: 60 x's stay, 61
    // become 59 x's and the ellipsis, 60 characters either way.
    if (characters == LabelLength - 1) {
      std::size_t rest = 0;
      for (std::size_t k = i; k < shown.size(); ++k) {
        rest += StartsCharacter(shown[k]);
      }
      if (rest > 1) {
        shown.resize(i);
        shown += "\xE2\x80\xA6";  // U+2026, the ellipsis
      }
      break;
    }
    ++characters;
  }
  std::string label;
  label.reserve(shown.size());
  for (char c : shown) {
    if (c == '\\' || c == '"') {
      label.push_back('\\');
      label.push_back(c);
    } else if (c == '&') {
      label += "&amp;";
    } else {
      label.push_back(c);
    }
  }
  return label;
}

std::string TreeDotText(const TSiteGraph& graph,
                        const std::vector<uint32_t>& parents,
                        TNameEncoding encoding) {
  std::string text =
      "digraph tree {\n"
      "  graph [rankdir=LR, charset=\"UTF-8\"];\n"
      "  node [shape=box, fontsize=10];\n";
  for (std::size_t i = 0; i < graph.Names.size(); ++i) {
    // The empty name gets no node; ids keep the index, so gaps can appear.
    if (graph.Names[i].empty()) continue;
    text += "  n" + std::to_string(i) + " [label=\"" +
            TreeLabel(graph.Names[i], encoding) + "\"];\n";
  }
  for (std::size_t i = 0; i < parents.size(); ++i) {
    if (parents[i] == NoParent) continue;
    text += "  n" + std::to_string(parents[i]) + " -> n" + std::to_string(i) +
            ";\n";
  }
  text += "}\n";
  return text;
}

}  // namespace webvane
