// Requests for memory that cannot be satisfied, turned into the tool's own
// failure at a place of its own (the address rule, failure/io_check.h).

#ifndef WEBVANE_FAILURE_OUT_OF_MEMORY_H_
#define WEBVANE_FAILURE_OUT_OF_MEMORY_H_

#include <new>

#include "failure/failures.h"

namespace webvane {

// The out-of-memory failure, made before the run starts.
const EOutOfMemory& OutOfMemory();

// Sets aside the memory that raising a failure takes, and has a request for
// memory that cannot be satisfied hand it back before it raises. The
// runtime's own reserve for raising is made before the program starts and
// is missing when memory was short then: without this one the first
// failure could not be raised. False when nothing could be set aside.
[[nodiscard]] bool SetAsideRaiseReserve();

// Before every raise: gives back the reserve, so that the memory the
// runtime then asks for is there.
void ReleaseRaiseReserve();

// Raises OutOfMemory() with the caller's address: the place that asked for
// the memory. Never inlined: the address rule.
[[noreturn, gnu::noinline]] void RaiseOutOfMemory();

// Runs step, which allocates; a request for memory that cannot be satisfied
// raises EOutOfMemory at the caller's site. Always inlined: the address
// rule.
template <class Step>
[[gnu::always_inline]] inline void Allocating(Step&& step) {
  try {
    step();
  } catch (const std::bad_alloc&) {
    RaiseOutOfMemory();
  }
}

}  // namespace webvane

#endif  // WEBVANE_FAILURE_OUT_OF_MEMORY_H_
