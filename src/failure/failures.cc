#include "failure/failures.h"

#include <cstdio>

namespace webvane {

namespace {

struct TIoErrorMessage {
  int32_t Code;
  const char* MessageText;
};

// The codes a user meets with words of their own; any other shows its
// number. Windows-1252, as all the tool's own texts; one row a message,
// which clang-format would break apart.
// clang-format off
constexpr TIoErrorMessage IoErrorMessages[] = {
    {2, "Datei nicht gefunden"},
    {3, "Ung\xFC" "ltiger Dateiname"},
    {4, "Zu viele ge\xF6" "ffnete Dateien"},
    {5, "Dateizugriff verweigert"},
    {100, "Versuch hinter dem Dateiende zu lesen"},
    {101, "Zu wenig Speicherplatz"},
    {106, "Ung\xFC" "ltige numerische Eingabe"},
};
// clang-format on

}  // namespace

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

EOutOfMemory::EOutOfMemory() : EFailure("Zu wenig Arbeitsspeicher") {}

}  // namespace webvane
