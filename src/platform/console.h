// The process's standard streams as the tool uses them. The process makes
// one console where it starts and hands it to everything that writes to it
// and to the failure report; nothing else reaches the streams.

#ifndef WEBVANE_PLATFORM_CONSOLE_H_
#define WEBVANE_PLATFORM_CONSOLE_H_

#include <cstdint>

#include "platform/text_file.h"

namespace webvane {

struct TConsole {
  // The standard output, not yet opened: its stream is asked for at the
  // first write.
  TConsole();

  // The banner, the progress messages, the usage text, and the graph when
  // the DOT file's name is empty.
  TTextFile Output;

  // The standard error takes only the failure report, unbuffered. Set when
  // it is a file that the system refused to the tool: the report must not
  // go into that file.
  bool ErrorWithdrawn = false;

  // Follows the open of the named file that gave code. When the system
  // refused the file with 32 and a standard stream is that very file, the
  // stream is the writer that holds it, and nothing more goes to it. A 32
  // for another holder changes nothing. May throw std::bad_alloc, as the
  // opens do.
  void WithdrawStreamsHolding(const char* name, int32_t code);
};

}  // namespace webvane

#endif  // WEBVANE_PLATFORM_CONSOLE_H_
