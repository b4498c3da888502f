#include "failure/failures.h"

#include <cstdio>
#include <cstring>

#include "failure/io_check.h"

namespace webvane {

EFailure::EFailure(const char* message_text) {
  std::snprintf(message_text_, sizeof message_text_, "%s", message_text);
}

EInOutError::EInOutError(int32_t code) : EFailure(""), IoErrorCode(code) {
  for (const TIoErrorMessage& row : IoErrorMessages) {
    if (row.Code == code) {
      std::snprintf(message_text_, sizeof message_text_, "%s", row.MessageText);
      return;
    }
  }
  std::snprintf(message_text_, sizeof message_text_, "E/A-Fehler %d",
                static_cast<int>(code));
}

// "Zu wenig Arbeitsspeicher"
EOutOfMemory::EOutOfMemory() : EFailure("Zu wenig Arbeitsspeicher") {}

}  // namespace webvane
