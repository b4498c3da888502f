#include "pagemap/page_map.h"

#include <cstring>

#include "failure/io_check.h"
#include "platform/file_name.h"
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

// Appends bytes to line without the CRs among them.
void AppendWithoutCr(TText& line, const char* bytes, std::size_t length) {
  while (length > 0) {
    const void* cr = std::memchr(bytes, '\r', length);
    std::size_t run =
        cr == nullptr ? length : static_cast<const char*>(cr) - bytes;
    Allocating([&] { line.append(bytes, run); });
    if (cr == nullptr) return;
    bytes += run + 1;
    length -= run + 1;
  }
}

}  // namespace

void OpenPageMap(TPageMap& page_map, std::string_view name, TConsole& console) {
  Allocating([&] {
    if (!page_map.Block) page_map.Block.reset(new char[TPageMap::BlockSize]);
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
    const char* start = page_map.Block.get() + page_map.Position;
    std::size_t available = page_map.Filled - page_map.Position;
    const void* lf = std::memchr(start, '\n', available);
    std::size_t length =
        lf == nullptr ? available : static_cast<const char*>(lf) - start;
    AppendWithoutCr(line, start, length);
    if (lf != nullptr) {
      page_map.Position += length + 1;
      return;
    }
    page_map.Position = page_map.Filled;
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
