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
  // Pointers rather than substr: this runs several times per page-map line.
  const char* first = text.data();
  const char* last = first + text.size();
  while (first != last && static_cast<unsigned char>(*first) <= 32) ++first;
  return std::string_view(first, static_cast<std::size_t>(last - first));
}

// Without blanks and control characters (bytes up to 32) at either end.
// Bytes from 127 on count as text, so a non-breaking space is kept.
inline std::string_view Trimmed(std::string_view text) {
  std::string_view rest = TrimmedStart(text);
  const char* first = rest.data();
  const char* last = first + rest.size();
  while (last != first && static_cast<unsigned char>(last[-1]) <= 32) --last;
  return std::string_view(first, static_cast<std::size_t>(last - first));
}

// A copy with the upper-case letters of the ANSI code page lower-cased by
// the platform; the source stays as it is.
TText LowerCased(std::string_view text);

}  // namespace webvane

#endif  // WEBVANE_PLATFORM_TEXT_H_
