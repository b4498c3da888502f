// Windows-1252, the link checker's code page and that of webvane's own
// texts: what its bytes 0x80 to 0x9F stand for. Every other byte is the
// Unicode character of the same number. Header only: the system side
// links nothing of the portable code.

#ifndef WEBVANE_PLATFORM_WINDOWS_1252_H_
#define WEBVANE_PLATFORM_WINDOWS_1252_H_

#include <cstdint>

namespace webvane {

// Unicode for the bytes 0x80 to 0x9F; the five that Windows-1252 leaves
// undefined map to the control characters of the same number, as Windows
// does.
inline constexpr std::uint16_t Windows1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// The Unicode character a Windows-1252 byte stands for.
inline std::uint32_t Windows1252Char(unsigned char byte) {
  return byte >= 0x80 && byte < 0xA0 ? Windows1252High[byte - 0x80] : byte;
}

}  // namespace webvane

#endif  // WEBVANE_PLATFORM_WINDOWS_1252_H_
