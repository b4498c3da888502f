#include "platform/posix/cp1252.h"

#include <iconv.h>
#include <langinfo.h>

#include <cerrno>
#include <clocale>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace webvane::os {

namespace {

// Unicode for the bytes 0x80 to 0x9F; the five that Windows-1252 leaves
// undefined map to the control characters of the same number, as Windows
// does.
constexpr std::uint16_t HighControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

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
  std::snprintf(target, sizeof target, "%s//TRANSLIT", charset);
  LocaleConverter = iconv_open(target, "WINDOWS-1252");
}

std::size_t Cp1252ToUtf8(const char* text, std::size_t length, char* out,
                         std::size_t out_size) {
  std::size_t written = 0;
  for (std::size_t i = 0; i < length; ++i) {
    auto byte = static_cast<unsigned char>(text[i]);
    std::uint32_t code = byte >= 0x80 && byte < 0xA0
                             ? HighControls[byte - 0x80]
                             : static_cast<std::uint32_t>(byte);
    char encoded[3];
    std::size_t size;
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
    if (iconv(LocaleConverter, &in, &in_left, &to, &out_left) !=
        static_cast<std::size_t>(-1)) {
      break;
    }
    // A byte the locale's set cannot show becomes a question mark.
    if (errno != EILSEQ || out_left == 0) break;
    *to++ = '?';
    --out_left;
    ++in;
    --in_left;
  }
  return static_cast<std::size_t>(to - out);
}

}  // namespace webvane::os
