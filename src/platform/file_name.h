// File names: as the system takes them (zero-terminated, at most 259
// bytes), and the last part of a path the system reports.

#ifndef WEBVANE_PLATFORM_FILE_NAME_H_
#define WEBVANE_PLATFORM_FILE_NAME_H_

#include <cstdint>
#include <string_view>

namespace webvane {

inline constexpr std::size_t MaxFileNameLength = 259;

struct TFileName {
  char Text[MaxFileNameLength + 1];
};

// The part of a path after its last directory separator (see
// os::DirectorySeparators), stepping by the characters of the ANSI code
// page, so that the trail byte of a double-byte character is never taken
// for a separator. Points into path.
const char* LastPathComponent(const char* path);

// Fills name. A longer text is never cut short: it gives 206 (and a text
// holding a NUL byte, which no system call could take whole, 123).
[[nodiscard]] int32_t MakeFileName(std::string_view text, TFileName* name);

}  // namespace webvane

#endif  // WEBVANE_PLATFORM_FILE_NAME_H_
