// Texts: single-byte characters of any length, NUL bytes included. A
// std::string holds one; a std::string_view looks at one.

#ifndef WEBVANE_PLATFORM_TEXT_H_
#define WEBVANE_PLATFORM_TEXT_H_

#include <string>
#include <string_view>

namespace webvane {

using TText = std::string;

// Without the leading bytes of value 0 to 32.
inline std::string_view TrimmedStart(std::string_view text) {
  std::size_t first = 0;
  while (first < text.size() && static_cast<unsigned char>(text[first]) <= 32) {
    ++first;
  }
  return text.substr(first);
}

// Without blanks and control characters (bytes up to 32) at either end.
// Bytes from 127 on count as text, so a non-breaking space is kept.
inline std::string_view Trimmed(std::string_view text) {
  std::string_view rest = TrimmedStart(text);
  std::size_t last = rest.size();
  while (last > 0 && static_cast<unsigned char>(rest[last - 1]) <= 32) --last;
  return rest.substr(0, last);
}

// A copy with the upper-case letters of the ANSI code page lower-cased by
// the platform; the source stays as it is.
TText LowerCased(std::string_view text);

}  // namespace webvane

#endif  // WEBVANE_PLATFORM_TEXT_H_
