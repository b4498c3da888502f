// Site-relative names for the graph.

#ifndef WEBVANE_DOT_SHORTEN_URL_H_
#define WEBVANE_DOT_SHORTEN_URL_H_

#include <cstdint>
#include <cstring>
#include <string_view>

#include "platform/text.h"

namespace webvane {

// Whether text begins with prefix, compared eight bytes a step: a root is a
// few dozen bytes, and a library compare costs more in its call than in
// its work.
inline bool BeginsWith(std::string_view text, std::string_view prefix) {
  if (prefix.size() > text.size()) return false;
  const char* a = text.data();
  const char* b = prefix.data();
  std::size_t left = prefix.size();
  for (; left >= 8; left -= 8, a += 8, b += 8) {
    std::uint64_t x = 0;
    std::uint64_t y = 0;
    std::memcpy(&x, a, 8);
    std::memcpy(&y, b, 8);
    if (x != y) return false;
  }
  for (; left > 0; --left) {
    if (*a++ != *b++) return false;
  }
  return true;
}

// The URL trimmed; when it begins with root (compared byte for byte, so
// letter case counts), without that prefix and the blanks after it. A URL
// that is the root itself keeps its full text. An empty root cuts nothing.
// The result looks into url or root. Inline: every edge shortens two URLs.
inline std::string_view ShortenUrl(std::string_view url,
                                   std::string_view root) {
  std::string_view name = Trimmed(url);
  // The first occurrence of the root stands at the start exactly when the
  // name begins with it.
  if (root.empty() || !BeginsWith(name, root)) return name;
  name.remove_prefix(root.size());
  std::string_view rest = Trimmed(name);
  return rest.empty() ? root : rest;
}

}  // namespace webvane

#endif  // WEBVANE_DOT_SHORTEN_URL_H_
