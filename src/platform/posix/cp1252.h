// The report's conversion from Windows-1252, the code page of the program's
// own texts, to the character set of the console.

#ifndef WEBVANE_PLATFORM_POSIX_CP1252_H_
#define WEBVANE_PLATFORM_POSIX_CP1252_H_

#include <cstddef>

namespace webvane::os {

// Reads the locale's character set and prepares the conversion to it:
// UTF-8, unless the locale names another set than UTF-8 or plain ASCII.
// Run at start-up: converting later must not allocate.
void PrepareConsoleCharset();

// Converts length bytes of text into out (at most out_size bytes, cut
// short at a whole character) and gives the length written.
std::size_t ConvertFromCp1252(const char* text, std::size_t length, char* out,
                              std::size_t out_size);

// The same conversion to UTF-8 whatever the locale.
std::size_t Cp1252ToUtf8(const char* text, std::size_t length, char* out,
                         std::size_t out_size);

}  // namespace webvane::os

#endif  // WEBVANE_PLATFORM_POSIX_CP1252_H_
