/*
 * Finds the last component of a system path, stepping by code-page characters, and copies a
 * checked text into a fixed, zero-terminated file-name buffer without ever cutting it short.
 */
#include "platform/file_name.h"

#include <cstring>

#include "platform/os.h"

namespace webvane {

const char* LastPathComponent(const char* path) {
  const char* name = path;
  for (const char* p = path; *p != '\0'; p = os::NextChar(p)) {
    if (std::strchr(os::DirectorySeparators, *p) != nullptr) name = p + 1;
  }
  return name;
}

int32_t MakeFileName(std::string_view text, TFileName* name) {
  // At most 259 bytes pass, leaving room in the 260-byte Text for the terminator.
  if (text.size() > MaxFileNameLength) return os::FileNameTooLong;
  if (text.find('\0') != std::string_view::npos) return os::InvalidName;
  std::memcpy(name->Text, text.data(), text.size());
  name->Text[text.size()] = '\0';
  return 0;
}

}  // namespace webvane
