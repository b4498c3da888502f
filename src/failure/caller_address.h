// The place a failure is raised for (the address rule, failure/io_check.h).

#ifndef WEBVANE_FAILURE_CALLER_ADDRESS_H_
#define WEBVANE_FAILURE_CALLER_ADDRESS_H_

namespace webvane {

// The address the function that this is inlined into returns to: the site
// of the check that called it.
[[gnu::always_inline]] inline const void* CallerAddress() {
  return __builtin_extract_return_addr(__builtin_return_address(0));
}

}  // namespace webvane

#endif  // WEBVANE_FAILURE_CALLER_ADDRESS_H_
