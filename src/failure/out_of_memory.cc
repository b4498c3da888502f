#include "failure/out_of_memory.h"

#include <cstdlib>

#include "failure/caller_address.h"

namespace webvane {

namespace {

// Room for the few failures of one run's end: the one raised, one that
// replaces it in the clean-up, and the runtime's copy when it passes on.
constexpr std::size_t RaiseReserveSize = std::size_t{8} * 1024;
void* RaiseReserve = nullptr;

// A request for memory that cannot be satisfied fails; the reserve goes
// first, so that the failure can be raised.
void HandBackRaiseReserve() {
  ReleaseRaiseReserve();
  throw std::bad_alloc();
}

}  // namespace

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

void ReleaseRaiseReserve() {
  std::free(RaiseReserve);
  RaiseReserve = nullptr;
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
