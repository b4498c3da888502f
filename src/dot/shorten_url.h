// Site-relative names for the graph.

#ifndef WEBVANE_DOT_SHORTEN_URL_H_
#define WEBVANE_DOT_SHORTEN_URL_H_

#include <string_view>

#include "platform/text.h"

namespace webvane {

// The URL trimmed; when it begins with root (compared byte for byte, so
// letter case counts), without that prefix and the blanks after it. A URL
// that is the root itself keeps its full text. An empty root cuts nothing.
// The result looks into url or root.
inline std::string_view ShortenUrl(std::string_view url,
                                   std::string_view root) {
  std::string_view name = Trimmed(url);
  // The first occurrence of the root stands at the start exactly when the
  // name begins with it.
  if (root.empty() || !name.starts_with(root)) return name;
  // The name ends trimmed already: what follows the root only loses the
  // blanks at its start.
  std::string_view rest = TrimmedStart(name.substr(root.size()));
  return rest.empty() ? root : rest;
}

}  // namespace webvane

#endif  // WEBVANE_DOT_SHORTEN_URL_H_
