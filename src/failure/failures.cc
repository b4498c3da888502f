#include "failure/failures.h"

#include <cstdio>
#include <optional>

namespace webvane {

namespace {

struct TMessage {
  std::optional<int32_t> Code;  // none: memory ran out
  const char* Text;
};

// The codes a user meets with words of their own, and memory that ran out;
// any other code shows its number. Windows-1252, as all the tool's own
// texts; one row a message, which clang-format would break apart;
// tests/failure_messages.tsv lists the same for the tests and the docs.
// clang-format off
constexpr TMessage Messages[] = {
    {2, "Datei nicht gefunden"},
    {3, "Ung\xFC" "ltiger Dateiname"},
    {4, "Zu viele ge\xF6" "ffnete Dateien"},
    {5, "Dateizugriff verweigert"},
    {100, "Versuch hinter dem Dateiende zu lesen"},
    {101, "Zu wenig Speicherplatz"},
    {106, "Ung\xFC" "ltige numerische Eingabe"},
    {std::nullopt, "Zu wenig Arbeitsspeicher"},
};
// clang-format on

// The row's text, or nullptr when there is none.
const char* MessageOf(std::optional<int32_t> code) {
  for (const TMessage& row : Messages) {
    if (row.Code == code) return row.Text;
  }
  return nullptr;
}

}  // namespace

EFailure::EFailure(const char* message_text) {
  std::snprintf(MessageBuffer, sizeof MessageBuffer, "%s", message_text);
}

EInOutError::EInOutError(int32_t code) : EFailure(""), IoErrorCode(code) {
  if (const char* text = MessageOf(code)) {
    std::snprintf(MessageBuffer, sizeof MessageBuffer, "%s", text);
  } else {
    std::snprintf(MessageBuffer, sizeof MessageBuffer, "E/A-Fehler %d",
                  static_cast<int>(code));
  }
}

EOutOfMemory::EOutOfMemory() : EFailure(MessageOf(std::nullopt)) {}

}  // namespace webvane
