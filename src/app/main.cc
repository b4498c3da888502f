// The entry point: one conversion, then its exit status.

#include <new>

#include "app/conversion.h"
#include "failure/io_check.h"
#include "failure/report.h"
#include "platform/os.h"
#include "platform/text_file.h"

int main(int argc, char** argv) {
  webvane::os::StartProcess(argc, argv);
  // Made before the run, so that running out of memory needs none.
  const webvane::EOutOfMemory& out_of_memory = webvane::OutOfMemory();
  // Without memory to raise a failure in, the shortage is reported at once,
  // unraised: nothing is open yet.
  if (!webvane::SetAsideRaiseReserve()) webvane::ReportFailure(out_of_memory);
  try {
    // A refusal is no success: scripts that call the tool must see it.
    webvane::FinishProcess(webvane::RunConversion() ? 0 : 2);
  } catch (const webvane::EFailure& failure) {
    webvane::ReportFailure(failure);
  } catch (const std::bad_alloc&) {
    // Memory asked for outside the tool's own requests: no address of ours.
    webvane::ReportFailure(out_of_memory);
  }
}
