// The progress messages: lines on the console, each checked where it is
// written.

#ifndef WEBVANE_APP_SAY_H_
#define WEBVANE_APP_SAY_H_

#include <string_view>

#include "failure/io_check.h"
#include "platform/console.h"

namespace webvane {

// Writes one line to the console's standard output and checks it. Always
// inlined: the address rule (io_check.h) gives each message a check site,
// and so a place in the report, of its own.
[[gnu::always_inline]] inline void Say(TConsole& console,
                                       std::string_view line) {
  console.Output.WriteLine(line);
  CheckIoError();
}

}  // namespace webvane

#endif  // WEBVANE_APP_SAY_H_
