#include "draw/link_status.h"

#include <unordered_map>

#include "pagemap/entry_fields.h"
#include "platform/ascii_case.h"
#include "platform/text.h"

namespace webvane {

namespace {

// The header webvane accepted is of one of the link checker's two layouts;
// the later one names its third column the status code.
bool IsLaterLayout(std::string_view header) {
  return SameAsciiLetters(Trimmed(CutEntry(header).LinkToPageStatus),
                          "linktopagestatuscode");
}

// The status as the user reads it: the later layout's code and text
// together, the first layout's one column as it is.
std::string StatusOf(const TEntryFields& fields, bool later_layout) {
  std::string status(Trimmed(fields.LinkToPageStatus));
  if (!later_layout) return status;
  std::string_view text = Trimmed(fields.LinkToPageTitle);
  if (!status.empty() && !text.empty()) status += ' ';
  status += text;
  return status;
}

// Whether webvane wrote name for this field: the trimmed field, or what
// follows the root in it, so a suffix of the trimmed field that is empty
// only when the field is. Needs no root, which webvane may have lower-cased
// by the system's rules.
bool NameFromField(std::string_view name, std::string_view field) {
  std::string_view trimmed = Trimmed(field);
  return trimmed.ends_with(name) && name.empty() == trimmed.empty();
}

}  // namespace

TLinkKind KindOfStatus(std::string_view status) {
  status = Trimmed(status);
  if (SameAsciiLetters(status, "ok")) return TLinkKind::Ok;
  std::size_t digits = 0;
  while (digits < status.size() && status[digits] >= '0' &&
         status[digits] <= '9') {
    ++digits;
  }
  bool word_ends = digits == status.size() ||
                   static_cast<unsigned char>(status[digits]) <= 32;
  // Four digits at most: more is no HTTP code, and cannot overflow.
  if (digits == 0 || digits > 4 || !word_ends) return TLinkKind::Broken;
  int code = 0;
  for (std::size_t i = 0; i < digits; ++i) code = code * 10 + (status[i] - '0');
  if (code >= 200 && code <= 299) return TLinkKind::Ok;
  if (code >= 300 && code <= 399) return TLinkKind::Redirect;
  return TLinkKind::Broken;
}

bool ReadLinkStatuses(const std::vector<std::string>& lines,
                      TSiteGraph* graph) {
  graph->Statuses.clear();
  auto no_statuses = [graph] {
    for (TSiteGraph::TLink& link : graph->Links) link.Status = 0;
    return false;
  };
  if (lines.empty() || lines.size() - 1 != graph->Links.size()) {
    return no_statuses();
  }
  bool later_layout = IsLaterLayout(lines[0]);
  std::unordered_map<std::string, uint32_t> index;
  std::vector<std::string> statuses;
  for (std::size_t i = 0; i < graph->Links.size(); ++i) {
    TSiteGraph::TLink& link = graph->Links[i];
    TEntryFields fields = CutEntry(lines[i + 1]);
    if (!NameFromField(graph->Names[link.From], fields.OriginPage) ||
        !NameFromField(graph->Names[link.To], fields.LinkToPage)) {
      return no_statuses();
    }
    auto [place, added] = index.emplace(StatusOf(fields, later_layout),
                                        static_cast<uint32_t>(statuses.size()));
    if (added) statuses.push_back(place->first);
    link.Status = place->second;
  }
  graph->Statuses = std::move(statuses);
  return true;
}

}  // namespace webvane
