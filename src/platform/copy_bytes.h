// Copying a stretch of bytes inline: a page-map field is a few dozen bytes,
// for which a library call costs more to reach than the copy itself.

#ifndef WEBVANE_PLATFORM_COPY_BYTES_H_
#define WEBVANE_PLATFORM_COPY_BYTES_H_

#include <cstddef>
#include <cstring>

namespace webvane {

namespace copy_bytes {

// Moves of a fixed size compile to single loads and stores.
template <std::size_t Size>
struct TBlock {
  char Bytes[Size];
};

template <std::size_t Size>
inline TBlock<Size> Load(const char* from) {
  TBlock<Size> block;
  std::memcpy(block.Bytes, from, Size);
  return block;
}

template <std::size_t Size>
inline void Store(char* to, const TBlock<Size>& block) {
  std::memcpy(to, block.Bytes, Size);
}

// Size to twice Size bytes: a block from the front and one from the back,
// overlapping where there are fewer. Both are read before either is
// written.
template <std::size_t Size>
inline void CopyEnds(char* to, const char* from, std::size_t length) {
  TBlock<Size> front = Load<Size>(from);
  TBlock<Size> back = Load<Size>(from + length - Size);
  Store(to, front);
  Store(to + length - Size, back);
}

}  // namespace copy_bytes

// Copies length bytes from from to to. Reads and writes nothing outside
// the two stretches. They may overlap as long as to does not lie after
// from, as when a text moves to the front of its own storage: every byte
// is read before a write can reach it. Always inlined: a call is what it
// saves.
[[gnu::always_inline]] inline void CopyBytes(char* to, const char* from,
                                             std::size_t length) {
  using namespace copy_bytes;
  if (length > 64) {
    // The last 64 are read first: the moves before them may reach them.
    TBlock<32> back_front = Load<32>(from + length - 64);
    TBlock<32> back = Load<32>(from + length - 32);
    for (std::size_t at = 0; at < length - 64; at += 32) {
      Store(to + at, Load<32>(from + at));
    }
    Store(to + length - 64, back_front);
    Store(to + length - 32, back);
  } else if (length > 32) {
    CopyEnds<32>(to, from, length);
  } else if (length > 16) {
    CopyEnds<16>(to, from, length);
  } else if (length >= 8) {
    CopyEnds<8>(to, from, length);
  } else if (length >= 4) {
    CopyEnds<4>(to, from, length);
  } else if (length > 0) {
    // One to three bytes: the first, the middle and the last.
    char first = from[0], middle = from[length / 2], last = from[length - 1];
    to[0] = first;
    to[length / 2] = middle;
    to[length - 1] = last;
  }
}

}  // namespace webvane

#endif  // WEBVANE_PLATFORM_COPY_BYTES_H_
