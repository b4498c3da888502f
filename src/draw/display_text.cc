#include "draw/display_text.h"

#include <cstddef>
#include <cstdint>

#include "platform/windows_1252.h"

namespace webvane {

namespace {

constexpr std::uint32_t ReplacementChar = 0xFFFD;

// The character at text[*at] when it starts a well-formed UTF-8 sequence
// (no overlong form, no surrogate, nothing above U+10FFFF), *at moved past
// it; else false and *at unchanged.
bool DecodeUtf8(std::string_view text, std::size_t* at, std::uint32_t* code) {
  std::size_t i = *at;
  auto byte = [&](std::size_t k) {
    return static_cast<unsigned char>(text[k]);
  };
  unsigned char lead = byte(i);
  std::size_t length;
  std::uint32_t value;
  std::uint32_t least;
  if (lead < 0x80) {
    *code = lead;
    *at = i + 1;
    return true;
  } else if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, value = lead & 0x1F, least = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, value = lead & 0x0F, least = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, value = lead & 0x07, least = 0x10000;
  } else {
    return false;
  }
  if (text.size() - i < length) return false;
  for (std::size_t k = 1; k < length; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) return false;
    value = (value << 6) | (byte(i + k) & 0x3F);
  }
  if (value < least || value > 0x10FFFF ||
      (value >= 0xD800 && value <= 0xDFFF)) {
    return false;
  }
  *code = value;
  *at = i + length;
  return true;
}

void AppendUtf8(std::uint32_t code, std::string* out) {
  if (code < 0x80) {
    out->push_back(static_cast<char>(code));
  } else if (code < 0x800) {
    out->push_back(static_cast<char>(0xC0 | (code >> 6)));
    out->push_back(static_cast<char>(0x80 | (code & 0x3F)));
  } else if (code < 0x10000) {
    out->push_back(static_cast<char>(0xE0 | (code >> 12)));
    out->push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
    out->push_back(static_cast<char>(0x80 | (code & 0x3F)));
  } else {
    out->push_back(static_cast<char>(0xF0 | (code >> 18)));
    out->push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
    out->push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
    out->push_back(static_cast<char>(0x80 | (code & 0x3F)));
  }
}

// What stands for the character in a picture. The C0 controls and DEL get
// the Unicode pictures made for them; the C1 controls have none, and
// U+FFFE and U+FFFF are no characters to XML, so each of those shows as
// the replacement character. So do the bidi embeddings, overrides and
// isolates (U+202A to U+202E, U+2066 to U+2069): invisible themselves,
// they turn the text around them, and a name could pass for another.
std::uint32_t Visible(std::uint32_t code) {
  if (code < 0x20) return 0x2400 + code;
  if (code == 0x7F) return 0x2421;
  if ((code >= 0x80 && code < 0xA0) || code == 0xFFFE || code == 0xFFFF ||
      (code >= 0x202A && code <= 0x202E) ||
      (code >= 0x2066 && code <= 0x2069)) {
    return ReplacementChar;
  }
  return code;
}

}  // namespace

TNameEncoding DecideEncoding(std::string_view bytes) {
  std::size_t at = 0;
  std::uint32_t code;
  while (at < bytes.size()) {
    if (!DecodeUtf8(bytes, &at, &code)) return TNameEncoding::Windows1252;
  }
  return TNameEncoding::Utf8;
}

std::string DisplayName(std::string_view raw, TNameEncoding encoding) {
  std::string shown;
  shown.reserve(raw.size());
  std::size_t at = 0;
  while (at < raw.size()) {
    std::uint32_t code;
    if (encoding == TNameEncoding::Windows1252) {
      code = Windows1252Char(static_cast<unsigned char>(raw[at++]));
    } else if (!DecodeUtf8(raw, &at, &code)) {
      // Only a caller that decided for another text gets here: a byte that
      // starts no character is shown as what it is, none.
      code = ReplacementChar;
      ++at;
    }
    AppendUtf8(Visible(code), &shown);
  }
  return shown;
}

}  // namespace webvane
