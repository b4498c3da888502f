// The code of a Windows call that failed, for both programs' sides of the
// seam.

#ifndef WEBVANE_PLATFORM_WINDOWS_LAST_ERROR_H_
#define WEBVANE_PLATFORM_WINDOWS_LAST_ERROR_H_

#include <windows.h>

#include <cstdint>

#include "platform/os.h"

namespace webvane::os {

// Never 0: a failure is never a success, even when the system names no
// reason.
inline int32_t LastError() {
  DWORD code = GetLastError();
  return code != 0 ? static_cast<int32_t>(code) : GeneralFailure;
}

}  // namespace webvane::os

#endif  // WEBVANE_PLATFORM_WINDOWS_LAST_ERROR_H_
