// The progress messages: lines on the console, each checked where it is
// written.

#ifndef WEBVANE_APP_SAY_H_
#define WEBVANE_APP_SAY_H_

#include <string_view>

#include "failure/io_check.h"
#include "platform/console.h"

namespace webvane {

// Writes one line to the console's standard output and checks it. Always
// inlined for the report's address rule (see io_check.h): each message
// gets a check site of its own, and so a place of its own in the report.
[[gnu::always_inline]] inline void Say(TConsole& console,
                                       std::string_view line) {
  console.Output.WriteLine(line);
  CheckIoError();
}

}  // namespace webvane

#endif  // WEBVANE_APP_SAY_H_
