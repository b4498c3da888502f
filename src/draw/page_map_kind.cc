/*
 * Looks at a page map's bytes before webvane does. RecognisePageMap names the export from its
 * marks and its first line, and PageMapLines cuts it into lines as webvane reads them. Both stop
 * at the first byte 26.
 */
#include "draw/page_map_kind.h"

#include <algorithm>
#include <array>

#include "pagemap/entry.h"
#include "platform/ascii_case.h"

namespace webvane {

namespace {

bool IsUrlListHeader(std::string_view line) {
  static constexpr std::array<std::string_view, 4> Columns = {
      "address", "status-code", "status-text", "type"};
  for (std::string_view column : Columns) {
    // Compares the line's fields in turn with the four names, trimmed and in any letter case;
    // columns after the fourth are not looked at.
    if (!SameAsciiLetters(Trimmed(TakeField(line)), column)) return false;
  }
  return true;
}

}  // namespace

std::vector<std::string> PageMapLines(std::string_view bytes) {
  bytes = bytes.substr(0, bytes.find('\x1A'));
  std::vector<std::string> lines;
  while (!bytes.empty()) {
    std::size_t end = bytes.find('\n');
    std::string_view line = bytes.substr(0, end);
    std::string& kept = lines.emplace_back();
    kept.reserve(line.size());
    std::copy_if(line.begin(), line.end(), std::back_inserter(kept),
                 [](char c) { return c != '\r'; });
    if (end == std::string_view::npos) break;
    bytes.remove_prefix(end + 1);
  }
  return lines;
}

TPageMapKind RecognisePageMap(std::string_view bytes) {
  std::string_view input = bytes.substr(0, bytes.find('\x1A'));
  if (input.empty()) return TPageMapKind::Empty;
  if (input.starts_with("\xFF\xFE") || input.starts_with("\xFE\xFF")) {
    return TPageMapKind::Utf16;
  }
  // Without a mark, the header's first letter shows it: ASCII in two bytes
  // holds a NUL beside it.
  if (input.size() >= 2 && (input[0] == '\0') != (input[1] == '\0')) {
    return TPageMapKind::Utf16;
  }
  if (input.starts_with("\xEF\xBB\xBF")) return TPageMapKind::ByteOrderMark;
  std::string_view first = input.substr(0, input.find('\n'));
  if (IsUrlListHeader(first)) return TPageMapKind::UrlList;
  // Only a first line with no TAB at all counts here, so a page map whose fields hold commas stays
  // a page map.
  if (first.find('\t') == std::string_view::npos &&
      first.find(',') != std::string_view::npos) {
    return TPageMapKind::CommaSeparated;
  }
  return TPageMapKind::PageMap;
}

}  // namespace webvane
