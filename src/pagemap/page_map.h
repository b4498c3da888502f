// Reading the page map line by line, in large blocks.
//
// A line ends at a LF or at the end of the input. No CR reaches a line:
// before a LF it is part of the line end, elsewhere it is dropped, so a
// CR LF that a block boundary splits needs no care. Ctrl-Z (byte 26), the
// old end mark of text files, ends the input wherever it stands. Every read
// is checked: a refused one raises EInOutError, and no text of it reaches
// the caller.

#ifndef WEBVANE_PAGEMAP_PAGE_MAP_H_
#define WEBVANE_PAGEMAP_PAGE_MAP_H_

#include <cstddef>
#include <memory>
#include <string_view>

#include "platform/os.h"
#include "platform/text.h"

namespace webvane {

struct TPageMap {
  static constexpr std::size_t BlockSize = std::size_t{128} * 1024;

  os::THandle Handle = os::InvalidHandle;
  std::unique_ptr<char[]> Block;
  std::size_t Position = 0;  // next byte of Block to take
  std::size_t Filled = 0;    // bytes of Block to take, up to a byte 26
  bool Ended = false;        // nothing after Filled: end of file or byte 26
};

// Opens an existing file for reading, others may only read it. Reads
// nothing. A refused open leaves its code for the caller's check; with 32
// the result names the standard streams that write the file.
os::TStandardStreams OpenPageMap(TPageMap& page_map, std::string_view name);

// The next line into line, without its line end; empty at the end of the
// input, however often called.
void ReadPageMapLine(TPageMap& page_map, TText& line);

// True when the input has ended. Consumes nothing (it may read ahead).
bool AtPageMapEnd(TPageMap& page_map);

bool IsPageMapOpen(const TPageMap& page_map);

// Releases the file. Attempted once: afterwards the page map counts as
// closed whatever the outcome.
void ClosePageMap(TPageMap& page_map);

}  // namespace webvane

#endif  // WEBVANE_PAGEMAP_PAGE_MAP_H_
