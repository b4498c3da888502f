#include "platform/console.h"

namespace webvane {

TConsole::TConsole() {
  Output.IsStandardOutput = true;
  // Until the stream is opened at the first write, every write takes the
  // slow road that opens it.
  Output.PassThrough = true;
}

void TConsole::WithdrawStreamsHolding(const char* name, int32_t code) {
  if (code != os::SharingViolation) return;
  os::TStandardStreams streams = os::StandardStreamsOnFile(name);
  if (streams.Output) Output.Withdraw();
  if (streams.Error) ErrorWithdrawn = true;
}

}  // namespace webvane
