#include "draw/site_graph.h"

#include <unordered_map>

namespace webvane {

namespace {

// Reads the text's layout from the front, one piece at a time; each Take
// moves past what it accepts.
class TDotReader {
 public:
  explicit TDotReader(std::string_view text) : Rest(text) {}

  bool AtEnd() const { return Rest.empty(); }

  bool Take(std::string_view piece) {
    if (!Rest.starts_with(piece)) return false;
    Rest.remove_prefix(piece.size());
    return true;
  }

  // A line end as webvane writes it; a bare LF too, for a DOT file that
  // passed through a tool that changed its line ends.
  bool TakeLineEnd() {
    Take("\r");
    return Take("\n");
  }

  // A quoted name with webvane's escapes undone: \" \\ \0, and \% at the
  // name's start. Any other backslash, or no closing quote, is no name
  // webvane wrote.
  bool TakeName(std::string* name) {
    if (!Take("\"")) return false;
    name->clear();
    if (Rest.starts_with("\\%")) Rest.remove_prefix(1);
    while (!Rest.empty()) {
      char c = Rest.front();
      Rest.remove_prefix(1);
      if (c == '"') return true;
      if (c == '\\') {
        if (Rest.empty()) return false;
        char escaped = Rest.front();
        Rest.remove_prefix(1);
        if (escaped == '0') {
          c = '\0';
        } else if (escaped == '"' || escaped == '\\') {
          c = escaped;
        } else {
          return false;
        }
      }
      name->push_back(c);
    }
    return false;
  }

 private:
  std::string_view Rest;
};

}  // namespace

bool ReadSiteGraph(std::string_view dot_text, TSiteGraph* graph) {
  graph->Names.clear();
  graph->Links.clear();
  graph->Statuses.clear();
  std::unordered_map<std::string, uint32_t> index;
  auto index_of = [&](const std::string& name) {
    auto [place, added] =
        index.emplace(name, static_cast<uint32_t>(graph->Names.size()));
    if (added) graph->Names.push_back(name);
    return place->second;
  };
  TDotReader reader(dot_text);
  if (!reader.Take("digraph G") || !reader.TakeLineEnd() || !reader.Take("{") ||
      !reader.TakeLineEnd()) {
    return false;
  }
  std::string from;
  std::string to;
  while (!reader.Take("}")) {
    if (!reader.Take("  ") || !reader.TakeName(&from) || !reader.Take(" -> ") ||
        !reader.TakeName(&to) || !reader.Take(";") || !reader.TakeLineEnd()) {
      return false;
    }
    // Two steps: the origin is numbered before the page it links to.
    uint32_t from_index = index_of(from);
    graph->Links.push_back({from_index, index_of(to), 0});
  }
  return reader.TakeLineEnd() && reader.AtEnd();
}

}  // namespace webvane
