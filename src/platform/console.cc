/*
 * Withdraws whichever standard streams hold a file refused to the tool.
 */
#include "platform/console.h"

namespace webvane {

void TConsole::Withdraw(os::TStandardStreams streams) {
  if (streams.Output) Output.Withdraw();
  if (streams.Error) ErrorWithdrawn = true;
}

}  // namespace webvane
