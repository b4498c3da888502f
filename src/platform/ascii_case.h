// ASCII case folding: A to Z become a to z, every other byte stays. The
// POSIX side lower-cases and compares names with it, so that UTF-8 names
// and URLs are never damaged; the fake system of the tests does the same.
// Header only: the system side links nothing of the portable code.

#ifndef WEBVANE_PLATFORM_ASCII_CASE_H_
#define WEBVANE_PLATFORM_ASCII_CASE_H_

#include <cstddef>
#include <string_view>

namespace webvane {

inline char AsciiLowerCase(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

inline void AsciiLowerCaseBuffer(char* text, std::size_t length) {
  for (std::size_t i = 0; i < length; ++i) text[i] = AsciiLowerCase(text[i]);
}

// Whether text, lower-cased so, is lower (written in lower case).
inline bool SameAsciiLetters(std::string_view text, std::string_view lower) {
  if (text.size() != lower.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (AsciiLowerCase(text[i]) != lower[i]) return false;
  }
  return true;
}

}  // namespace webvane

#endif  // WEBVANE_PLATFORM_ASCII_CASE_H_
