// Site-relative names for the graph.

#ifndef WEBVANE_DOT_SHORTEN_URL_H_
#define WEBVANE_DOT_SHORTEN_URL_H_

#include <cstdint>
#include <cstring>
#include <string_view>

#include "platform/text.h"

namespace webvane {

// Eight bytes at at as one number, to be compared as one.
inline std::uint64_t Word(const char* at) {
  std::uint64_t word = 0;
  std::memcpy(&word, at, 8);
  return word;
}

// Whether text begins with prefix, compared eight bytes a step: a root is a
// few dozen bytes, and a library compare costs more in its call than in
// its work. The differences are gathered and looked at once; the last step
// ends where the prefix ends, so no byte is left over for a slower step.
inline bool BeginsWith(std::string_view text, std::string_view prefix) {
  if (prefix.size() > text.size()) return false;
  const char* a = text.data();
  const char* b = prefix.data();
  std::size_t size = prefix.size();
  if (size < 8) {
    for (; size > 0; --size) {
      if (*a++ != *b++) return false;
    }
    return true;
  }
  // Two words a round: a common root takes one round and the last word.
  std::uint64_t differ = Word(a + size - 8) ^ Word(b + size - 8);
  std::size_t at = 0;
  for (; at + 16 < size; at += 16) {
    differ |=
        (Word(a + at) ^ Word(b + at)) | (Word(a + at + 8) ^ Word(b + at + 8));
  }
  if (at + 8 < size) differ |= Word(a + at) ^ Word(b + at);
  return differ == 0;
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
  // The name ends trimmed already: what follows the root only loses the
  // blanks at its start.
  std::string_view rest = TrimmedStart(name.substr(root.size()));
  return rest.empty() ? root : rest;
}

}  // namespace webvane

#endif  // WEBVANE_DOT_SHORTEN_URL_H_
