#include "pagemap/page_map.h"

#include <cstring>

#include "failure/io_check.h"
#include "failure/out_of_memory.h"
#include "platform/file_name.h"
#include "platform/find_bytes.h"
#include "platform/pending_io_error.h"

namespace webvane {

namespace {

constexpr char EndOfInput = 26;

// Reads the next block once the one at hand is used up, unless the input
// has ended. False at the end of the file or after a failed read (its code
// left pending).
bool Fill(TPageMap& page_map) {
  if (page_map.Ended) return false;
  std::size_t got = 0;
  int32_t code = os::ReadBytes(page_map.Handle, page_map.Block.get(),
                               TPageMap::BlockSize, &got);
  page_map.Position = 0;
  page_map.Filled = 0;
  // A writer that closed its end of a pipe has finished the file.
  if (code == os::BrokenPipe) code = 0;
  if (code != 0) {
    LeaveIoError(code);
    return false;
  }
  // A byte 26 ends the input: the block ends before it, and nothing is
  // read after it. So lines need no search of their own for it.
  if (const void* end = std::memchr(page_map.Block.get(), EndOfInput, got)) {
    got = static_cast<const char*>(end) - page_map.Block.get();
    page_map.Ended = true;
  }
  page_map.Filled = got;
  if (got == 0) page_map.Ended = true;
  return got != 0;
}

}  // namespace

os::TStandardStreams OpenPageMap(TPageMap& page_map, std::string_view name) {
  os::TStandardStreams writers;
  Allocating([&] {
    if (!page_map.Block) page_map.Block.reset(new char[TPageMap::BlockSize]);
    TFileName file_name;
    int32_t code = MakeFileName(name, &file_name);
    if (code == 0) {
      code = os::OpenForReading(file_name.Text, &page_map.Handle, &writers);
    }
    LeaveIoError(code);
  });
  page_map.Position = 0;
  page_map.Filled = 0;
  page_map.Ended = false;
  return writers;
}

void ReadPageMapLine(TPageMap& page_map, TText& line) {
  line.clear();
  for (;;) {
    // Most lines lie in the block at hand: no read, so nothing to check.
    if (page_map.Position >= page_map.Filled) {
      bool more = Fill(page_map);
      CheckIoError();
      if (!more) return;
    }
    const char* block = page_map.Block.get();
    const char* start = block + page_map.Position;
    const char* filled = block + page_map.Filled;
    const char* stop = FindFirstOf<'\n', '\r'>(start, filled);
    Allocating(
        [&] { line.append(start, static_cast<std::size_t>(stop - start)); });
    if (stop == filled) {
      page_map.Position = page_map.Filled;
      continue;
    }
    // A CR LF ends the line as a LF does; a lone CR is dropped, and a CR
    // at the block's end is lone until the next block shows a LF.
    bool line_end = *stop == '\n' || (stop + 1 < filled && stop[1] == '\n');
    page_map.Position = static_cast<std::size_t>(stop - block) + 1 +
                        (*stop == '\r' && line_end);
    if (line_end) return;
  }
}

bool AtPageMapEnd(TPageMap& page_map) {
  if (page_map.Position < page_map.Filled) return false;
  bool more = Fill(page_map);
  CheckIoError();
  return !more;
}

bool IsPageMapOpen(const TPageMap& page_map) {
  return page_map.Handle != os::InvalidHandle;
}

void ClosePageMap(TPageMap& page_map) {
  os::THandle handle = page_map.Handle;
  page_map.Handle = os::InvalidHandle;
  LeaveIoError(os::CloseFile(handle));
  CheckIoError();
}

}  // namespace webvane
