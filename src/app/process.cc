#include "app/process.h"

#include <new>

#include "app/conversion.h"
#include "failure/out_of_memory.h"
#include "failure/report.h"
#include "platform/os.h"
#include "platform/pending_io_error.h"

namespace webvane {

void RunProcess(int argc, char** argv) {
  os::StartProcess(argc, argv);
  TConsole console;
  // Made before the run, so that running out of memory needs none.
  const EOutOfMemory& out_of_memory = OutOfMemory();
  // Without memory to raise a failure in, the shortage is reported at once,
  // unraised: nothing is open yet.
  if (!SetAsideRaiseReserve()) {
    ReportFailure(console, out_of_memory);
    FinishProcess(console, 1);
  }
  try {
    // A refusal is no success: scripts that call the tool must see it.
    FinishProcess(console, RunConversion(console) ? 0 : 2);
  } catch (const EFailure& failure) {
    ReportFailure(console, failure);
  } catch (const std::bad_alloc&) {
    // Memory asked for outside the tool's own requests: no address of ours.
    ReportFailure(console, out_of_memory);
  }
  FinishProcess(console, 1);
}

void FinishProcess(TConsole& console, int status) {
  console.Output.Flush();
  PendingIoError = 0;
  os::EndProcess(status);
}

}  // namespace webvane
