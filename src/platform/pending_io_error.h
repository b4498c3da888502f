// The pending error code of the thread: left by a failed file or console
// operation, taken and cleared only by the failure machinery.

#ifndef WEBVANE_PLATFORM_PENDING_IO_ERROR_H_
#define WEBVANE_PLATFORM_PENDING_IO_ERROR_H_

#include <cstdint>

namespace webvane {

// 0 while nothing is pending.
extern thread_local constinit int32_t PendingIoError;

// Leaves code (a Windows code, 0 for success) for the next check. A later
// failure before that check overwrites an earlier one.
inline void LeaveIoError(int32_t code) {
  if (code != 0) PendingIoError = code;
}

}  // namespace webvane

#endif  // WEBVANE_PLATFORM_PENDING_IO_ERROR_H_
