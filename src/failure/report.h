// The error report that ends a failed run.

#ifndef WEBVANE_FAILURE_REPORT_H_
#define WEBVANE_FAILURE_REPORT_H_

#include <cstddef>

#include "failure/failures.h"
#include "platform/console.h"

namespace webvane {

// Fills report (at most size bytes, zero-terminated) with
// "Exception <class> in Modul <module> bei <address>.\r\n<message><mark>\r\n"
// and gives its length. Allocates nothing.
std::size_t FormatFailureReport(const EFailure& failure, char* report,
                                std::size_t size);

// Writes out the text held for the console's standard output, then the
// report to its standard error; the process ends after it (RunProcess). A
// failure while writing out the held text is reported in place of the
// given one.
void ReportFailure(TConsole& console, const EFailure& failure);

}  // namespace webvane

#endif  // WEBVANE_FAILURE_REPORT_H_
