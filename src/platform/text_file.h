// Text files for writing: a 128-byte buffer that belongs to the open file.
// A disk file, pipe or socket receives full 128-byte blocks as the buffer
// fills and the rest at the close; a character device (a terminal,
// /dev/null) receives every write before the call returns, in the same
// 128-byte blocks and the rest.
//
// Operations leave a code in PendingIoError instead of failing; the caller
// checks after each one.

#ifndef WEBVANE_PLATFORM_TEXT_FILE_H_
#define WEBVANE_PLATFORM_TEXT_FILE_H_

#include <cstddef>
#include <string_view>

#include "platform/os.h"

namespace webvane {

class TTextFile {
 public:
  static constexpr std::size_t BufferSize = 128;

  // No file yet: Create opens one.
  TTextFile() = default;
  // The file owns its handle and its held text: a copy would write the text
  // twice and close the handle twice.
  TTextFile(const TTextFile&) = delete;
  TTextFile& operator=(const TTextFile&) = delete;

  // The file that stands for the process's standard output: its stream is
  // asked for at the first write. It stays open for the life of the
  // process: Flush writes it out, Close is for a file of its own.
  static TTextFile StandardOutput() {
    return TTextFile(TState::AskAtFirstWrite);
  }

  // Creates or empties the named file for writing. A refusal leaves its
  // code; with 32 the result names the standard streams that write the
  // file. May throw std::bad_alloc (the lookup below the seam asks for
  // memory): the caller wraps it in Allocating.
  os::TStandardStreams Create(std::string_view name);

  // Appends text. On a failed block write that block and the rest of the
  // text are lost.
  void Write(std::string_view text);

  // text, then CR LF, as one write: on a character device the whole line
  // goes out before the call returns, a line of 127 bytes or more in more
  // than one system write.
  void WriteLine(std::string_view text);

  // Writes out what the buffer holds. The held text is dropped even when
  // the write fails, so a second flush has nothing left to write.
  void Flush();

  // Drops the held text and passes nothing more on, without a code: the
  // stream is a file that the system refused to the tool because the
  // stream itself holds it.
  void Withdraw();

  // Writes out the buffer, then releases the file. A close is attempted
  // once: afterwards the file counts as closed whatever the outcome.
  void Close();

 private:
  enum class TState {
    Closed,           // no file: Create opens one; a write leaves 105
    OwnFile,          // Handle is a file of its own, closed by Close
    AskAtFirstWrite,  // the standard output, its stream not yet asked for
    StandardOutput,   // Handle is the standard output's stream
    NoStream,         // the standard output is missing: every write leaves 105
    Withdrawn,        // a stream that holds a refused file: drops everything
  };

  explicit TTextFile(TState state) : State(state) {}

  void OpenStandardOutput();
  // Buffers text, writing out each full block; false after a failed write.
  bool Put(std::string_view text);
  // Passes data on; false when that left a code.
  bool WriteBlock(const char* data, std::size_t size);

  TState State = TState::Closed;
  os::THandle Handle = os::InvalidHandle;
  bool PassThrough = false;
  std::size_t Used = 0;
  char Buffer[BufferSize] = {};
};

}  // namespace webvane

#endif  // WEBVANE_PLATFORM_TEXT_FILE_H_
