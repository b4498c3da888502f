// Text files for writing: a 128-byte buffer that belongs to the open file.
// A disk file, pipe or socket receives full 128-byte blocks as the buffer
// fills and the rest at the close; a character device (a terminal,
// /dev/null) receives every write at once.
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

class TTextFile {
 public:
  static constexpr std::size_t BufferSize = 128;

  // Creates or empties the named file for writing. An empty name stands for
  // the standard output stream: use StandardOutput() for that.
  void Rewrite(std::string_view name);

  bool IsOpen() const { return handle_ != os::InvalidHandle || standard_; }

  // True while every write is passed on at once: on a character device,
  // and on the standard output until its first use shows its kind.
  bool PassesOnEveryWrite() const { return pass_through_; }

  // Appends text; a character device receives it at the end of the call.
  // On a failed block write that block and the rest of the text are lost.
  // True when text went to the system, the only case that can leave a code.
  bool Write(std::string_view text) {
    if (pass_through_ || used_ + text.size() >= BufferSize) {
      WriteSlow(text);
      return true;
    }
    std::memcpy(buffer_ + used_, text.data(), text.size());
    used_ += text.size();
    return false;
  }

  // For text made in place: the unused end of the block being filled and
  // its size (never 0). Text made there may run up to a whole block past
  // that end, into the next, and one spare byte more may be stored.
  char* Free() { return buffer_ + used_; }
  std::size_t FreeSize() const { return BufferSize - used_; }

  // Takes the count bytes made at Free(), as Write takes text: a full block
  // or a character device's text goes to the system. True when text went
  // to the system.
  bool Made(std::size_t count) {
    used_ += count;
    if (pass_through_ || used_ >= BufferSize) {
      PassOn();
      return true;
    }
    return false;
  }

  // text, then CR LF, as one write.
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
  friend TTextFile& StandardOutput();
  void OpenStandardOutput();
  void WriteSlow(std::string_view text);
  void PassOn();
  // Buffers text, writing out each full block; false after a failed write.
  bool Put(std::string_view text);
  void WriteBlock(const char* data, std::size_t size);

  os::THandle handle_ = os::InvalidHandle;
  bool standard_ = false;
  bool standard_opened_ = false;
  bool pass_through_ = false;
  bool withdrawn_ = false;
  std::size_t used_ = 0;
  // The block, then room for text made past its end (see Free) and a spare
  // byte for makers that store two bytes at once.
  char buffer_[2 * BufferSize + 1] = {};
};

// The standard output stream, opened at its first use.
TTextFile& StandardOutput();

// The standard error stream, which takes only the failure report, unbuffered.
struct TStandardError {
  // Set when it is a file that the system refused to the tool: the report
  // must not go into that file.
  bool Withdrawn = false;
};

TStandardError& StandardError();

// Follows the open of the named file that gave code. When the system
// refused the file with 32 and a standard stream is that very file, the
// stream is the writer that holds it, and nothing more goes to it. A 32
// for another holder changes nothing.
void WithdrawStreamsHoldingFile(const char* name, int32_t code);

// The ordinary end of the process: writes out the text held for standard
// output, ignoring a failure there, and exits with status.
[[noreturn]] void FinishProcess(int status);

}  // namespace webvane

#endif  // WEBVANE_PLATFORM_TEXT_FILE_H_
