#include "platform/console.h"

#include "platform/file_name.h"

namespace webvane {

void TConsole::WithdrawStreamsHolding(std::string_view name) {
  TFileName file_name;
  if (MakeFileName(name, &file_name) != 0) return;
  os::TStandardStreams streams = os::StandardStreamsOnFile(file_name.Text);
  if (streams.Output) Output.Withdraw();
  if (streams.Error) ErrorWithdrawn = true;
}

}  // namespace webvane
