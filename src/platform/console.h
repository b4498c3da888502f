// The process's standard streams as the tool uses them. The process makes
// one console where it starts and hands it to everything that writes to it
// and to the failure report; nothing else reaches the streams.

#ifndef WEBVANE_PLATFORM_CONSOLE_H_
#define WEBVANE_PLATFORM_CONSOLE_H_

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

  // The streams that hold a file the system refused to the tool get
  // nothing more: what goes to them would go into that file.
  void Withdraw(os::TStandardStreams streams);
};

}  // namespace webvane

#endif  // WEBVANE_PLATFORM_CONSOLE_H_
