// Text files for writing: a 128-byte buffer that belongs to the open file.
// A disk file, pipe or socket receives full 128-byte blocks as the buffer
// fills and the rest at the close; a character device (a terminal,
// /dev/null) receives every write at the end of the call, in the same
// 128-byte blocks and the rest.
//
// Operations leave a code in PendingIoError instead of failing; the caller
// checks after each one.

#ifndef WEBVANE_PLATFORM_TEXT_FILE_H_
#define WEBVANE_PLATFORM_TEXT_FILE_H_

#include <cstddef>
#include <cstring>
#include <string_view>

#include "platform/os.h"

namespace webvane {

struct TConsole;

// What a write did with its text: only text that reached the system can
// have left a code, so only then is a check due.
struct [[nodiscard]] TWritten {
  bool ReachedSystem;
};

class TTextFile {
 public:
  static constexpr std::size_t BufferSize = 128;
  static constexpr std::size_t MadePast = 4 * BufferSize;

  // No file yet: Create opens one.
  TTextFile() = default;
  // The file owns its handle and its held text: a copy would write the text
  // twice and close the handle twice.
  TTextFile(const TTextFile&) = delete;
  TTextFile& operator=(const TTextFile&) = delete;

  // Creates or empties the named file for writing. When the system refuses
  // it because one of the console's streams is that file, the console stops
  // writing to that stream. May throw std::bad_alloc (the lookup below the
  // seam asks for memory): the caller wraps it in Allocating.
  void Create(std::string_view name, TConsole& console);

  // True while every write is passed on at once: on a character device,
  // and on the standard output until its first use shows its kind.
  bool PassesOnEveryWrite() const { return PassThrough; }

  // Appends text; a character device receives it at the end of the call.
  // On a failed block write that block and the rest of the text are lost.
  TWritten Write(std::string_view text) {
    if (PassThrough || Used + text.size() >= BufferSize) {
      WriteSlow(text);
      return {true};
    }
    std::memcpy(Block + Used, text.data(), text.size());
    Used += text.size();
    return {false};
  }

  // For text made in place: the unused end of the block being filled and
  // its size (never 0). Text made there may run up to MadePast bytes past
  // that end, and one spare byte more may be stored.
  char* Free() { return Block + Used; }
  std::size_t FreeSize() const { return BufferSize - Used; }
  // How much may be made at Free() at once: a whole edge line of common
  // names, escapes and over-stores counted at their most, fits.
  std::size_t Room() const { return FreeSize() + MadePast; }

  // Takes the count bytes made at Free(), as Write takes text: a full block
  // or a character device's text goes to the system.
  TWritten Made(std::size_t count) {
    Used += count;
    if (PassThrough || Used >= BufferSize) {
      PassOn();
      return {true};
    }
    return {false};
  }

  // text, then CR LF, held or passed on as Write does: on a character
  // device the line goes out at the end of the call, a line of 127 bytes or
  // more in more than one write.
  void WriteLine(std::string_view text);

  // Writes out what the buffer holds. The held text is dropped even when
  // the write fails, so a second flush has nothing left to write.
  void Flush();

  // Drops the held text and passes nothing more on, without a code: the
  // stream is a file that the system refused to the tool because the
  // stream itself holds it.
  void Withdraw();

  // Writes out the buffer, then releases the file. The standard output is
  // only flushed and stays open. A close is attempted once: afterwards the
  // file counts as closed whatever the outcome.
  void Close();

 private:
  // The console makes the one file that stands for the standard output.
  friend struct TConsole;
  void OpenStandardOutput();
  // The standard output's stream is asked for at its first write.
  void OpenOnFirstUse() {
    if (IsStandardOutput && !StandardOutputOpened) OpenStandardOutput();
  }
  void WriteSlow(std::string_view text);
  void PassOn();
  // Buffers text, writing out each full block; false after a failed write.
  bool Put(std::string_view text);
  // Passes data on; false when that left a code.
  bool WriteBlock(const char* data, std::size_t size);

  os::THandle Handle = os::InvalidHandle;
  bool IsStandardOutput = false;
  bool StandardOutputOpened = false;
  bool PassThrough = false;
  bool Withdrawn = false;
  std::size_t Used = 0;
  // The block being filled starts at Block, at most Slide bytes into
  // Buffer; then come the room for text made past its end (see Free) and a
  // block more: for the spare byte of makers that store two bytes at once,
  // and for PassOn, which moves the rest of a block as a whole block.
  static constexpr std::size_t Slide = 16 * BufferSize;
  char Buffer[Slide + BufferSize + MadePast + BufferSize] = {};
  char* Block = Buffer;
};

}  // namespace webvane

#endif  // WEBVANE_PLATFORM_TEXT_FILE_H_
