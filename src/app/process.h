// The life of the process: its start, one conversion, and its end.

#ifndef WEBVANE_APP_PROCESS_H_
#define WEBVANE_APP_PROCESS_H_

#include "platform/console.h"

namespace webvane {

// Everything the entry point does: prepares the process and its console,
// runs one conversion, and ends the process with its exit status: 0 for a
// complete graph, 2 for a refused run, 1 after a failure report.
[[noreturn]] void RunProcess(int argc, char** argv);

// The ordinary end of the process: writes out the text held for the
// console's standard output, ignoring a failure there, and exits with
// status.
[[noreturn]] void FinishProcess(TConsole& console, int status);

}  // namespace webvane

#endif  // WEBVANE_APP_PROCESS_H_
