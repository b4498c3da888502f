// Names as they stand between double quotes in a DOT file.

#ifndef WEBVANE_DOT_DOT_NAME_H_
#define WEBVANE_DOT_DOT_NAME_H_

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string_view>

#include "failure/io_check.h"
#include "platform/find_bytes.h"
#include "platform/text_file.h"

namespace webvane {

// How each byte stands in a quoted DOT name: itself, or a backslash and
// the byte that stands for it. Only ", \ and NUL need one: a quote would
// end the name, a backslash could escape the closing quote, and GraphViz
// stops reading a line at a raw NUL, so the rest of the line would be read
// as statements. GraphViz keeps \0 as written, so \0 stands for NUL only to
// a reader that undoes these escapes.
struct TDotEscapes {
  char Bytes[256][2];
  // Full-width lengths: the step after a byte is one addition straight
  // from the table.
  std::size_t Length[256];
};

inline constexpr TDotEscapes DotEscapes = [] {
  TDotEscapes escapes{};
  for (int byte = 0; byte < 256; ++byte) {
    escapes.Bytes[byte][0] = static_cast<char>(byte);
    escapes.Length[byte] = 1;
  }
  for (char special : {'"', '\\', '\0'}) {
    auto byte = static_cast<unsigned char>(special);
    escapes.Bytes[byte][0] = '\\';
    escapes.Bytes[byte][1] = special == '\0' ? '0' : special;
    escapes.Length[byte] = 2;
  }
  return escapes;
}();

// Writes the bytes from first to last escaped at out, which has room for
// two bytes per byte and one more; returns the end of what it wrote. Every
// byte costs the same few steps whatever it is, so a name of backslashes
// costs little more than one of letters.
inline char* EscapeBytes(const char* first, const char* last, char* out) {
#pragma GCC unroll 8
  for (; first != last; ++first) {
    std::size_t byte = static_cast<unsigned char>(*first);
    // The step is read first, so the lookup needs no second register; both
    // bytes are stored, and a lone byte's second is overwritten next.
    std::size_t step = DotEscapes.Length[byte];
    std::memcpy(out, DotEscapes.Bytes[byte], 2);
    out += step;
  }
  return out;
}

// The length of name's start that needs no escaping: one pass, most names
// have no byte to escape.
inline std::size_t PlainPrefix(std::string_view name) {
  const char* first = name.data();
  return static_cast<std::size_t>(
      FindFirstOf<'"', '\\', '\0'>(first, first + name.size()) - first);
}

// The room EscapeName needs at out for a name of size bytes: two bytes a
// byte at most, and its steps store up to 16 bytes past what they keep.
inline constexpr std::size_t EscapedRoom(std::size_t size) {
  return 2 * size + 16;
}

// Writes the name escaped at out, which has EscapedRoom(name.size()) bytes
// of room; returns the end of what it wrote. One pass, 16 bytes a step:
// each step stores its 16 bytes as they are and keeps those before the
// first byte to escape, which follows escaped; the next step starts after
// it. Most names have no byte to escape, so they go 16 bytes a store.
inline char* EscapeName(std::string_view name, char* out) {
  const char* next = name.data();
  std::size_t left = name.size();
  while (left >= 16) {
    // Through a block of its own: the store could otherwise be taken to
    // change the name's bytes, and they would be read again.
    char block[16];
    std::memcpy(block, next, 16);
    unsigned found = find_bytes::Matches<'"', '\\', '\0'>(block);
    std::memcpy(out, block, 16);
    if (found == 0) {
      next += 16;
      out += 16;
      left -= 16;
      continue;
    }
    auto plain = static_cast<std::size_t>(__builtin_ctz(found));
    out = EscapeBytes(next + plain, next + plain + 1, out + plain);
    next += plain + 1;
    left -= plain + 1;
  }
  // Fewer than 16 bytes are left. When the 16 bytes that end the name need
  // no escaping, they are one store that ends where the name's text ends:
  // the bytes of it that the steps before already kept were kept as they
  // are, so it stores them again unchanged. A shorter name, or an end with
  // a byte to escape, goes byte by byte.
  const char* last = next + left;
  if (name.size() >= 16 &&
      find_bytes::Matches<'"', '\\', '\0'>(last - 16) == 0) {
    std::memcpy(out - (16 - left), last - 16, 16);
    return out + left;
  }
  return EscapeBytes(next, last, out);
}

// Writes the name to file as it must stand between double quotes in DOT
// (see DotEscapes), however long, each piece checked as it reaches the
// system. The start that needs no escaping is one copy; the rest is escaped
// straight into the file's buffer.
inline void WriteEscaped(TTextFile& file, std::string_view name) {
  auto checked = [](bool passed_on) {
    if (passed_on) CheckIoError();
  };
  std::size_t plain = PlainPrefix(name);
  if (plain > 0) checked(file.Write(name.substr(0, plain)).ReachedSystem);
  const char* next = name.data() + plain;
  const char* end = name.data() + name.size();
  // The first round at a block takes half its room, which a name of
  // specials fills exactly; a round that left room takes all of it, and
  // what it makes past the block opens the next. So a block takes at most
  // two rounds, whatever the name holds.
  bool block_begun = true;
  while (next != end) {
    std::size_t room = file.FreeSize();
    std::size_t take = block_begun ? (room + 1) / 2 : room;
    const char* last =
        next + std::min(take, static_cast<std::size_t>(end - next));
    char* made = file.Free();
    auto count = static_cast<std::size_t>(EscapeBytes(next, last, made) - made);
    block_begun = file.Made(count).ReachedSystem;
    checked(block_begun);
    next = last;
  }
}

}  // namespace webvane

#endif  // WEBVANE_DOT_DOT_NAME_H_
