#include "failure/io_check.h"

#include <cstdlib>
#include <new>

#include "platform/pending_io_error.h"

namespace webvane {

namespace {

// Room for the few failures of one run's end: the one raised, one that
// replaces it in the clean-up, and the runtime's copy when it passes on.
constexpr std::size_t RaiseReserveSize = std::size_t{8} * 1024;
void* RaiseReserve = nullptr;

// Before every raise: the memory the runtime then asks for is there.
void ReleaseRaiseReserve() {
  std::free(RaiseReserve);
  RaiseReserve = nullptr;
}

// A request for memory that cannot be satisfied fails; the reserve goes
// first, so that the failure can be raised.
void HandBackRaiseReserve() {
  ReleaseRaiseReserve();
  throw std::bad_alloc();
}

// The address the function that this is inlined into returns to: the site
// of the check that called it (see the address rule in io_check.h).
[[gnu::always_inline]] inline const void* CallerAddress() {
  return __builtin_extract_return_addr(__builtin_return_address(0));
}

}  // namespace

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

const EOutOfMemory& OutOfMemory() {
  static const EOutOfMemory failure;
  return failure;
}

bool SetAsideRaiseReserve() {
  // Not with a non-throwing new: that one raises inside and catches its
  // own failure, which is just what cannot be raised now.
  if (RaiseReserve == nullptr) RaiseReserve = std::malloc(RaiseReserveSize);
  std::set_new_handler(HandBackRaiseReserve);
  return RaiseReserve != nullptr;
}

void RaiseOutOfMemory() {
  // The object itself was made at start-up; the copy that travels lives in
  // the runtime's exception storage, taken from the reserve given back.
  ReleaseRaiseReserve();
  EOutOfMemory failure = OutOfMemory();
  failure.SetAddress(CallerAddress());
  throw failure;
}

}  // namespace webvane
