#include "dot/dot_name.h"

#include <algorithm>
#include <cstddef>

#include "failure/io_check.h"
#include "platform/find_bytes.h"

namespace webvane {

namespace {

// Each byte as it stands in a quoted name: itself, or a backslash and the
// byte that stands for it.
struct TDotEscapes {
  char Bytes[256][2];
  std::size_t Length[256];
};

constexpr TDotEscapes DotEscapes = [] {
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

// How many bytes, from a byte to escape on, go out escaped in one write.
constexpr std::size_t EscapedStretch = 128;

}  // namespace

void WriteDotName(TTextFile& file, std::string_view name) {
  if (name.starts_with('%')) {
    file.Write("\\");
    CheckIoError();
  }
  const char* next = name.data();
  const char* end = next + name.size();
  while (next != end) {
    // The run that needs no escaping goes out as it stands: most names are
    // one such run.
    const char* special = FindFirstOf<'"', '\\', '\0'>(next, end);
    if (special != next) {
      file.Write({next, static_cast<std::size_t>(special - next)});
      CheckIoError();
    }
    if (special == end) return;
    // From there on a stretch goes out escaped through a block of its own,
    // so that a name thick with bytes to escape takes a write per stretch,
    // not per byte. Both bytes of an escape are stored for every byte; a
    // lone byte's second is overwritten by the next (the block has room for
    // two a byte).
    const char* stop =
        special +
        std::min(EscapedStretch, static_cast<std::size_t>(end - special));
    char block[2 * EscapedStretch];
    char* out = block;
    for (; special != stop; ++special) {
      auto byte = static_cast<unsigned char>(*special);
      out[0] = DotEscapes.Bytes[byte][0];
      out[1] = DotEscapes.Bytes[byte][1];
      out += DotEscapes.Length[byte];
    }
    file.Write({block, static_cast<std::size_t>(out - block)});
    CheckIoError();
    next = stop;
  }
}

}  // namespace webvane
