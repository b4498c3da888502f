// Turning a code left by a file or console operation into a failure.
//
// The address rule. The report names the place of a failure by the return
// address of the call that raised it: CheckIoError's, or RaiseOutOfMemory's
// for a request for memory. That address names one check site only while
// every check stays a call of its own, so
// - CheckIoError and RaiseOutOfMemory are never inlined: their return
//   address is the site;
// - what stands for a check at many sites (Allocating, Say) is always
//   inlined, so that each use is a site of its own rather than one shared
//   call inside a helper;
// - the libraries whose checks are reported are built without sibling calls
//   (the CMake target webvane_report_address), so that a check made last in
//   a function is a call there, not a jump whose return address lies in the
//   caller's caller.
// Each mark below that serves the rule says so.

#ifndef WEBVANE_FAILURE_IO_CHECK_H_
#define WEBVANE_FAILURE_IO_CHECK_H_

#include <cstdint>
#include <new>

#include "failure/failures.h"

namespace webvane {

// Takes the pending code, clears it, and makes the failure for it.
EInOutError CreateIoFailure();

// Follows every file and console operation: returns when no code is
// pending, else raises the EInOutError for it with the address right after
// the call. Never inlined: the address rule.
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

#endif  // WEBVANE_FAILURE_IO_CHECK_H_
