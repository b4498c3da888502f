// Reading the page map line by line.
//
// Lines end at LF; a CR is never part of a line (a CR before LF belongs to
// the line end, a lone CR is dropped), so a CR LF split across two blocks
// needs no care. A byte 26 ends the input wherever it stands. A refused
// system call raises EInOutError; the text of a failed read is not handed
// on.

#ifndef WEBVANE_PAGEMAP_PAGE_MAP_H_
#define WEBVANE_PAGEMAP_PAGE_MAP_H_

#include <cstddef>
#include <memory>
#include <string_view>

#include "platform/console.h"
#include "platform/os.h"
#include "platform/text.h"

namespace webvane {

struct TPageMap {
  static constexpr std::size_t BlockSize = std::size_t{128} * 1024;
  // Bytes after the block that the line-end search may look at: it takes
  // 32 bytes a step and needs no short last step of its own.
  static constexpr std::size_t SearchSlack = 32;

  os::THandle Handle = os::InvalidHandle;
  std::unique_ptr<char[]> Block;
  std::size_t Position = 0;  // next byte of Block to take
  std::size_t Filled = 0;    // bytes of Block to take, up to a byte 26
  bool Ended = false;        // nothing after Filled: end of file or byte 26
};

// Opens an existing file for reading, others may only read it. Reads
// nothing. A refusal because one of the console's streams is that file
// stops the console writing to that stream.
void OpenPageMap(TPageMap& page_map, std::string_view name, TConsole& console);

// The next line into line, without its line end; empty at the end of the
// input, however often called.
void ReadPageMapLine(TPageMap& page_map, TText& line);

namespace internal {

// AtPageMapEnd's road once the block at hand is used up, out of line and
// for it alone: reads the next block; false when the input has ended. A
// refused read raises EInOutError.
bool ReadNextPageMapBlock(TPageMap& page_map);

}  // namespace internal

// True when the input has ended. Consumes nothing (it may read ahead).
// Inline: it runs before every line, and most lines find their bytes in
// the block at hand.
inline bool AtPageMapEnd(TPageMap& page_map) {
  return page_map.Position >= page_map.Filled &&
         !internal::ReadNextPageMapBlock(page_map);
}

bool IsPageMapOpen(const TPageMap& page_map);

// Releases the file. Attempted once: afterwards the page map counts as
// closed whatever the outcome.
void ClosePageMap(TPageMap& page_map);

}  // namespace webvane

#endif  // WEBVANE_PAGEMAP_PAGE_MAP_H_
