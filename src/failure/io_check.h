// Turning a code left by a file or console operation into a failure.

#ifndef WEBVANE_FAILURE_IO_CHECK_H_
#define WEBVANE_FAILURE_IO_CHECK_H_

#include <cstdint>
#include <new>

#include "failure/failures.h"

namespace webvane {

struct TIoErrorMessage {
  int32_t Code;
  const char* MessageText;
};

// The messages of the codes a user meets, searched from the first row.
// Texts are Windows-1252.
extern const TIoErrorMessage IoErrorMessages[7];

// Takes the pending code, clears it, and makes the failure for it.
EInOutError CreateIoFailure();

// Follows every file and console operation: returns when no code is
// pending, else raises the EInOutError for it with the address right after
// the call. Never inlined, so that its return address names the check site;
// the code that checks is built without sibling calls, so that a check made
// last in a function is a call there too and not a jump from its caller.
[[gnu::noinline]] void CheckIoError();

// The out-of-memory failure, made before the run starts.
const EOutOfMemory& OutOfMemory();

// Sets aside the memory that raising a failure takes, and has a request for
// memory that cannot be satisfied hand it back before it raises. The
// runtime's own reserve for raising is made before the program starts and
// is missing when memory was short then: without this one the first
// failure could not be raised. False when nothing could be set aside.
[[nodiscard]] bool SetAsideRaiseReserve();

// Raises OutOfMemory() with the caller's address: the place that asked for
// the memory.
[[noreturn, gnu::noinline]] void RaiseOutOfMemory();

// Runs step, which allocates; a request for memory that cannot be satisfied
// raises EOutOfMemory at the caller's site.
template <class Step>
[[gnu::always_inline]] inline void Allocating(Step&& step) {
  try {
    step();
  } catch (const std::bad_alloc&) {
    RaiseOutOfMemory();
  }
}

}  // namespace webvane

#endif  // WEBVANE_FAILURE_IO_CHECK_H_
