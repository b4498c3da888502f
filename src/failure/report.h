// The error report that ends a failed run.

#ifndef WEBVANE_FAILURE_REPORT_H_
#define WEBVANE_FAILURE_REPORT_H_

#include <cstddef>

#include "failure/failures.h"
#include "platform/console.h"

namespace webvane {

// "Exception <class> in Modul <module> bei <address>.\r\n<message><mark>\r\n":
// the tool's own texts in the program's code page around the module name,
// which is a file name as the system gives it.
struct TFailureReport {
  char Text[1024];
  std::size_t Length = 0;
  // Where the module name stands in Text.
  std::size_t ModuleAt = 0;
  std::size_t ModuleLength = 0;
};

// Fills report for failure. Allocates nothing.
void FormatFailureReport(const EFailure& failure, TFailureReport& report);

// Writes out the text held for the console's standard output, then the
// report to its standard error; the process ends after it (RunProcess). A
// failure while writing out the held text is reported in place of the
// given one.
void ReportFailure(TConsole& console, const EFailure& failure);

}  // namespace webvane

#endif  // WEBVANE_FAILURE_REPORT_H_
