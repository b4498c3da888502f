// One whole conversion, from the banner to the closed files, told on the
// console.

#ifndef WEBVANE_APP_CONVERSION_H_
#define WEBVANE_APP_CONVERSION_H_

#include "platform/console.h"

namespace webvane {

// True when a complete graph was written; false after a refusal of the
// parameters or of the header, which ends with the usage text. A failure
// leaves through EFailure once both files are closed; so does a request for
// memory of the platform's own (std::bad_alloc), which names no place.
bool RunConversion(TConsole& console);

}  // namespace webvane

#endif  // WEBVANE_APP_CONVERSION_H_
