// Site-relative names for the graph.

#ifndef WEBVANE_DOT_SHORTEN_URL_H_
#define WEBVANE_DOT_SHORTEN_URL_H_

#include <cstring>
#include <string_view>

#include "platform/text.h"

namespace webvane {

// The URL trimmed; when it begins with root (compared byte for byte, so
// letter case counts), without that prefix and the blanks after it. A URL
// that is the root itself keeps its full text. An empty root cuts nothing.
// The result looks into url or root. Inline: every edge shortens two URLs.
inline std::string_view ShortenUrl(std::string_view url,
                                   std::string_view root) {
  std::string_view name = Trimmed(url);
  // The first occurrence of the root stands at the start exactly when the
  // name begins with it.
  if (root.empty() || !name.starts_with(root)) return name;
  name.remove_prefix(root.size());
  std::string_view rest = Trimmed(name);
  return rest.empty() ? root : rest;
}

// The position of the first ", \ or NUL in name at or after from, or
// name.size(). One memchr scan per byte, each only up to the nearest find
// so far: the three bytes are rare, and a set search (find_first_of) costs a
// call per byte.
inline std::size_t FindByteToEscape(std::string_view name, std::size_t from) {
  if (from >= name.size()) return name.size();
  const char* start = name.data() + from;
  std::size_t length = name.size() - from;
  for (char special : {'"', '\\', '\0'}) {
    if (const void* found = std::memchr(start, special, length)) {
      length = static_cast<const char*>(found) - start;
    }
  }
  return from + length;
}

// Calls write for consecutive pieces that together form name as it must
// stand between double quotes in DOT: each " as \", each \ as \\ and each
// NUL as \0. A URL that holds a quote or ends in a backslash would otherwise
// end the name early, and GraphViz stops reading a line at a raw NUL; either
// way the rest of the line would be read as statements. Always inlined, so
// that the pieces reach the caller's write without a call per name.
template <class Write>
[[gnu::always_inline]] inline void WriteEscaped(std::string_view name,
                                                Write&& write) {
  std::size_t special = FindByteToEscape(name, 0);
  while (special != name.size()) {
    if (special > 0) write(name.substr(0, special));
    if (name[special] == '\0') {
      write(std::string_view("\\0"));
      name.remove_prefix(special + 1);
      special = FindByteToEscape(name, 0);
    } else {
      // The backslash that escapes the byte; the byte itself opens the
      // next run.
      write(std::string_view("\\"));
      name.remove_prefix(special);
      special = FindByteToEscape(name, 1);
    }
  }
  if (!name.empty()) write(name);
}

}  // namespace webvane

#endif  // WEBVANE_DOT_SHORTEN_URL_H_
