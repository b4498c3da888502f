/*
 * Finds the site root of a page map: FirstPage picks a start URL from the data lines, SiteRoot
 * cuts a URL down to its lower-cased scheme, host and a final slash, and RootCutsAnyUrl tells
 * whether a root begins any origin or target.
 */
#include "draw/root_url.h"

#include "pagemap/entry.h"
#include "platform/ascii_case.h"

namespace webvane {

std::string_view FirstPage(const std::vector<std::string>& lines) {
  for (std::size_t i = 1; i < lines.size(); ++i) {
    std::string_view rest = lines[i];
    std::string_view origin = Trimmed(TakeField(rest));
    if (!origin.empty()) return origin;
  }
  return {};
}

std::string SiteRoot(std::string_view url) {
  url = Trimmed(url);
  std::size_t scheme_end = url.find("://");
  // Position 0 means an empty scheme, as in "://x/".
  if (scheme_end == 0 || scheme_end == std::string_view::npos) return {};
  for (char c : url.substr(0, scheme_end)) {
    bool scheme_char = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                       (c >= '0' && c <= '9') || c == '+' || c == '-' ||
                       c == '.';
    if (!scheme_char) return {};
  }
  std::size_t host_end = url.find_first_of("/?#", scheme_end + 3);
  std::string root(url.substr(0, host_end));
  root.push_back('/');
  AsciiLowerCaseBuffer(root.data(), root.size());
  return root;
}

std::string RootAsWebvaneTakesIt(std::string_view root) {
  std::string taken(Trimmed(root));
  AsciiLowerCaseBuffer(taken.data(), taken.size());
  return taken;
}

bool RootCutsAnyUrl(const std::vector<std::string>& lines,
                    std::string_view root) {
  // An empty prefix would match every name.
  if (root.empty()) return false;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    std::string_view rest = lines[i];
    std::string_view origin = TakeField(rest);
    std::string_view target = TakeField(rest);
    if (origin.starts_with(root) || target.starts_with(root)) return true;
  }
  return false;
}

}  // namespace webvane
