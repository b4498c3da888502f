#include "failure/io_check.h"

#include "platform/pending_io_error.h"

namespace webvane {

// One row a message; clang-format would break the split literals apart.
// clang-format off
const TIoErrorMessage IoErrorMessages[7] = {
    {2, "Datei nicht gefunden"},
    {3, "Ung\xFC" "ltiger Dateiname"},           // Ungültiger Dateiname
    {4, "Zu viele ge\xF6" "ffnete Dateien"},     // Zu viele geöffnete Dateien
    {5, "Dateizugriff verweigert"},
    {100, "Versuch hinter dem Dateiende zu lesen"},
    {101, "Zu wenig Speicherplatz"},
    {106, "Ung\xFC" "ltige numerische Eingabe"},  // Ungültige numerische Eingabe
};
// clang-format on

EInOutError CreateIoFailure() {
  int32_t code = PendingIoError;
  PendingIoError = 0;
  return EInOutError(code);
}

void CheckIoError() {
  if (PendingIoError == 0) return;
  EInOutError failure = CreateIoFailure();
  failure.SetAddress(
      __builtin_extract_return_addr(__builtin_return_address(0)));
  throw failure;
}

const EOutOfMemory& OutOfMemory() {
  static const EOutOfMemory failure;
  return failure;
}

void RaiseOutOfMemory() {
  // The object itself was made at start-up; the copy that travels lives in
  // the runtime's exception storage, which has an emergency reserve for
  // exactly this moment.
  EOutOfMemory failure = OutOfMemory();
  failure.SetAddress(
      __builtin_extract_return_addr(__builtin_return_address(0)));
  throw failure;
}

}  // namespace webvane
