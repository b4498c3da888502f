// The process's standard streams as the tool uses them. The process makes
// one console where it starts and hands it to everything that writes to it
// and to the failure report; nothing else reaches the streams.

#ifndef WEBVANE_PLATFORM_CONSOLE_H_
#define WEBVANE_PLATFORM_CONSOLE_H_

#include <string_view>

#include "platform/text_file.h"

namespace webvane {

struct TConsole {
  // The banner, the progress messages, the usage text, and the graph when
  // the DOT file's name is empty. Its stream is asked for at the first
  // write.
  TTextFile Output = TTextFile::StandardOutput();

  // The standard error takes only the failure report, unbuffered. Set when
  // it is a file that the system refused to the tool: the report must not
  // go into that file.
  bool ErrorWithdrawn = false;

  // After the system refused the named file with 32: a standard stream
  // that is that very file is the writer that holds it, and nothing more
  // goes to it. A 32 for another holder changes nothing. Called with the
  // 32 still pending, before its check, since the check leaves the run;
  // the code stays for that check. May throw std::bad_alloc (the lookup
  // below the seam asks for memory).
  void WithdrawStreamsHolding(std::string_view name);
};

}  // namespace webvane

#endif  // WEBVANE_PLATFORM_CONSOLE_H_
