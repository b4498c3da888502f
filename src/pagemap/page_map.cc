#include "pagemap/page_map.h"

#include <bit>
#include <cstdint>
#include <cstring>

#include "failure/io_check.h"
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

// 32 bytes a step cost fewer steps than 16 and waste fewer bytes past a
// line's end than 64.
constexpr std::size_t SearchStep = 32;
static_assert(TPageMap::SearchSlack >= SearchStep - 1);

// A bit for each of the SearchStep bytes at at that is a LF or a CR.
std::uint32_t LineBreaks(const char* at) {
  using find_bytes::Matches;
  return Matches<'\n', '\r'>(at) | Matches<'\n', '\r'>(at + 16) << 16;
}

// The first LF or CR from first to last, or last; one pass finds both.
// Looks at up to 31 bytes past last, which the block's slack holds: what
// it finds there does not count.
const char* FindLineBreak(const char* first, const char* last) {
  for (; first < last; first += SearchStep) {
    if (std::uint32_t found = LineBreaks(first)) {
      const char* at = first + std::countr_zero(found);
      return at < last ? at : last;
    }
  }
  return last;
}

}  // namespace

void OpenPageMap(TPageMap& page_map, std::string_view name, TConsole& console) {
  Allocating([&] {
    // The slack is set once, so the search never looks at bytes never set.
    if (!page_map.Block) {
      page_map.Block.reset(
          new char[TPageMap::BlockSize + TPageMap::SearchSlack]());
    }
  });
  Allocating([&] {
    TFileName file_name;
    int32_t code = MakeFileName(name, &file_name);
    if (code == 0) code = os::OpenForReading(file_name.Text, &page_map.Handle);
    console.WithdrawStreamsHolding(file_name.Text, code);
    LeaveIoError(code);
  });
  CheckIoError();
  page_map.Position = 0;
  page_map.Filled = 0;
  page_map.Ended = false;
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
    const char* stop = FindLineBreak(start, filled);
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

bool internal::ReadNextPageMapBlock(TPageMap& page_map) {
  bool more = Fill(page_map);
  CheckIoError();
  return more;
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
