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

// The position of the first " or \ in name at or after from, or
// name.size(). Two memchr scans, the second only up to the first quote: both
// bytes are rare, and a set search (find_first_of) costs a call per byte.
inline std::size_t FindQuoteOrBackslash(std::string_view name,
                                        std::size_t from) {
  if (from >= name.size()) return name.size();
  const char* start = name.data() + from;
  std::size_t length = name.size() - from;
  if (const void* quote = std::memchr(start, '"', length)) {
    length = static_cast<const char*>(quote) - start;
  }
  if (const void* backslash = std::memchr(start, '\\', length)) {
    length = static_cast<const char*>(backslash) - start;
  }
  return from + length;
}

// Calls write for consecutive pieces that together form name as it must
// stand between double quotes in DOT: each " as \" and each \ as \\. A URL
// that holds a quote or ends in a backslash would otherwise end the name
// early and let the rest of the line be read as statements. Always inlined,
// so that the pieces reach the caller's write without a call per name.
template <class Write>
[[gnu::always_inline]] inline void WriteEscaped(std::string_view name,
                                                Write&& write) {
  std::size_t special = FindQuoteOrBackslash(name, 0);
  while (special != name.size()) {
    // The run before the special byte and the backslash that escapes it;
    // the byte itself opens the next run.
    if (special > 0) write(name.substr(0, special));
    write(std::string_view("\\"));
    name.remove_prefix(special);
    special = FindQuoteOrBackslash(name, 1);
  }
  if (!name.empty()) write(name);
}

}  // namespace webvane

#endif  // WEBVANE_DOT_SHORTEN_URL_H_
