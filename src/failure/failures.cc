#include "failure/failures.h"

#include <cstdio>
#include <cstring>

#include "failure/io_check.h"

namespace webvane {

EFailure::EFailure(const char* message_text) {
  std::snprintf(MessageBuffer, sizeof MessageBuffer, "%s", message_text);
}

EInOutError::EInOutError(int32_t code) : EFailure(""), IoErrorCode(code) {
  for (const TIoErrorMessage& row : IoErrorMessages) {
    if (row.Code == code) {
      std::snprintf(MessageBuffer, sizeof MessageBuffer, "%s", row.MessageText);
      return;
    }
  }
  std::snprintf(MessageBuffer, sizeof MessageBuffer, "E/A-Fehler %d",
                static_cast<int>(code));
}

// "Zu wenig Arbeitsspeicher"
EOutOfMemory::EOutOfMemory() : EFailure("Zu wenig Arbeitsspeicher") {}

}  // namespace webvane
