#include "platform/file_name.h"

#include <cstring>

#include "platform/os.h"

namespace webvane {

int32_t MakeFileName(std::string_view text, TFileName* name) {
  if (text.size() > MaxFileNameLength) return os::FileNameTooLong;
  if (text.find('\0') != std::string_view::npos) return os::InvalidName;
  std::memcpy(name->Text, text.data(), text.size());
  name->Text[text.size()] = '\0';
  return 0;
}

}  // namespace webvane
