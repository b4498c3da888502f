// Turning a code left by a file or console operation into a failure, and
// the rule that lets the report name the place of every failure.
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

#include "failure/failures.h"

namespace webvane {

// Takes the pending code, clears it, and makes the failure for it.
EInOutError CreateIoFailure();

// Follows every file and console operation: returns when no code is
// pending, else raises the EInOutError for it with the address right after
// the call. Never inlined: the address rule.
[[gnu::noinline]] void CheckIoError();

}  // namespace webvane

#endif  // WEBVANE_FAILURE_IO_CHECK_H_
