// errno in Windows numbering, the language of the codes above the seam.

#ifndef WEBVANE_PLATFORM_POSIX_ERROR_CODES_H_
#define WEBVANE_PLATFORM_POSIX_ERROR_CODES_H_

#include <cstdint>

namespace webvane::os {

// The Windows code for error; 0 for 0.
int32_t WindowsCode(int error);

}  // namespace webvane::os

#endif  // WEBVANE_PLATFORM_POSIX_ERROR_CODES_H_
