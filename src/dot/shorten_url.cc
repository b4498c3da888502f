#include "dot/shorten_url.h"

#include "platform/text.h"

namespace webvane {

std::string_view ShortenUrl(std::string_view url, std::string_view root) {
  std::string_view name = Trimmed(url);
  // The first occurrence of the root stands at the start exactly when the
  // name begins with it.
  if (root.empty() || !name.starts_with(root)) return name;
  std::string_view rest = Trimmed(name.substr(root.size()));
  return rest.empty() ? root : rest;
}

}  // namespace webvane
