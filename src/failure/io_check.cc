/*
 * Raises a pending file or console code as an EInOutError carrying the address of the check that
 * found it.
 */
#include "failure/io_check.h"

#include "failure/caller_address.h"
#include "failure/out_of_memory.h"
#include "platform/pending_io_error.h"

namespace webvane {

EInOutError CreateIoFailure() {
  int32_t code = PendingIoError;
  PendingIoError = 0;
  return EInOutError(code);
}

void CheckIoError() {
  if (PendingIoError == 0) return;
  ReleaseRaiseReserve();
  EInOutError failure = CreateIoFailure();
  failure.SetAddress(CallerAddress());
  throw failure;
}

}  // namespace webvane
