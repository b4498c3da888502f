/*
 * Converts Windows-1252 text for the console. PrepareConsoleCharset reads the locale's character
 * set and opens an iconv converter to it, except for UTF-8 and plain ASCII locales.
 * ConvertFromCp1252 then uses that converter, or encodes each byte as UTF-8 itself when there is
 * none. Until PrepareConsoleCharset has opened a converter, the UTF-8 path is the one taken.
 */
#include "platform/posix/cp1252.h"

#include <iconv.h>
#include <langinfo.h>

#include <cerrno>
#include <clocale>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "platform/windows_1252.h"

namespace webvane::os {

namespace {

// (iconv_t)-1 is iconv_open's failure value and means no converter. A failed iconv_open leaves it
// at that value too.
iconv_t LocaleConverter = reinterpret_cast<iconv_t>(-1);

}  // namespace

void PrepareConsoleCharset() {
  std::setlocale(LC_CTYPE, "");
  const char* charset = nl_langinfo(CODESET);
  // The C locale reports plain ASCII; it gets UTF-8 like a UTF-8 locale.
  if (charset == nullptr || std::strcmp(charset, "UTF-8") == 0 ||
      std::strcmp(charset, "ANSI_X3.4-1968") == 0 ||
      std::strcmp(charset, "ASCII") == 0) {
    return;
  }
  char target[64];
  // The //TRANSLIT suffix asks iconv to substitute an approximation where the target set lacks a
  // character.
  std::snprintf(target, sizeof target, "%s//TRANSLIT", charset);
  LocaleConverter = iconv_open(target, "WINDOWS-1252");
}

std::size_t Cp1252ToUtf8(const char* text, std::size_t length, char* out,
                         std::size_t out_size) {
  std::size_t written = 0;
  for (std::size_t i = 0; i < length; ++i) {
    auto byte = static_cast<unsigned char>(text[i]);
    std::uint32_t code = Windows1252Char(byte);
    char encoded[3];
    std::size_t size;
    // The code's size picks one, two or three bytes. For example, code 0xE9 becomes 0xC3 0xA9.
    if (code < 0x80) {
      encoded[0] = static_cast<char>(code);
      size = 1;
    } else if (code < 0x800) {
      encoded[0] = static_cast<char>(0xC0 | (code >> 6));
      encoded[1] = static_cast<char>(0x80 | (code & 0x3F));
      size = 2;
    } else {
      encoded[0] = static_cast<char>(0xE0 | (code >> 12));
      encoded[1] = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      encoded[2] = static_cast<char>(0x80 | (code & 0x3F));
      size = 3;
    }
    // A character that does not fit whole is dropped along with the rest, so the output never ends
    // mid-sequence.
    if (written + size > out_size) break;
    std::memcpy(out + written, encoded, size);
    written += size;
  }
  return written;
}

std::size_t ConvertFromCp1252(const char* text, std::size_t length, char* out,
                              std::size_t out_size) {
  if (LocaleConverter == reinterpret_cast<iconv_t>(-1)) {
    return Cp1252ToUtf8(text, length, out, out_size);
  }
  char* in = const_cast<char*>(text);
  std::size_t in_left = length;
  char* to = out;
  std::size_t out_left = out_size;
  while (in_left > 0) {
    // A return other than -1 means all remaining input was converted.
    if (iconv(LocaleConverter, &in, &in_left, &to, &out_left) !=
        static_cast<std::size_t>(-1)) {
      break;
    }
    // A byte the locale's set cannot show becomes a question mark.
    if (errno != EILSEQ || out_left == 0) break;
    *to++ = '?';
    --out_left;
    // Skips the input byte that could not be shown, so the loop moves on past it.
    ++in;
    --in_left;
  }
  return static_cast<std::size_t>(to - out);
}

}  // namespace webvane::os
