#include "failure/report.h"

#include <algorithm>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "failure/io_check.h"
#include "platform/file_name.h"
#include "platform/os.h"

namespace webvane {

namespace {

// Adds to the report's text what format makes, as far as there is room.
[[gnu::format(printf, 2, 3)]] void Append(TFailureReport& report,
                                          const char* format, ...) {
  std::size_t room = sizeof report.Text - report.Length;
  std::va_list values;
  va_start(values, format);
  int made = std::vsnprintf(report.Text + report.Length, room, format, values);
  va_end(values);
  if (made > 0) {
    report.Length += std::min(static_cast<std::size_t>(made), room - 1);
  }
}

}  // namespace

void FormatFailureReport(const EFailure& failure, TFailureReport& report) {
  const char* module_path = nullptr;
  std::uint32_t shown = 0;
  const void* address = failure.Address();
  if (!os::LocateAddress(address, &module_path, &shown)) {
    // No module holds the address: the program's own file, with the address
    // taken as if its image began at the usual 4 KiB.
    module_path = os::ModuleFileName();
    auto raw = reinterpret_cast<std::uintptr_t>(address);
    shown = raw == 0 ? 0 : static_cast<std::uint32_t>(raw - 0x1000);
  }
  const char* message = failure.MessageText();
  std::size_t message_length = std::strlen(message);
  const char* end_mark =
      message_length > 0 && message[message_length - 1] != '.' ? "." : "";

  report.Length = 0;
  Append(report, "Exception %s in Modul ", failure.ClassName());
  report.ModuleAt = report.Length;
  Append(report, "%.260s", LastPathComponent(module_path));
  report.ModuleLength = report.Length - report.ModuleAt;
  Append(report, " bei %08X.\r\n%s%s\r\n", static_cast<unsigned>(shown),
         message, end_mark);
}

void ReportFailure(TConsole& console, const EFailure& failure) {
  const EFailure* reported = &failure;
  EInOutError write_out_failure(0);
  // The held text goes out first, once: the failure of that write is
  // reported in place of the given one, and the text is gone with it.
  try {
    console.Output.Flush();
    CheckIoError();
  } catch (const EInOutError& flush_failure) {
    write_out_failure = flush_failure;
    reported = &write_out_failure;
  }

  TFailureReport report;
  FormatFailureReport(*reported, report);
  // The console's character set for the tool's own texts; the module name
  // is converted as the system's file names are.
  const char* text = report.Text;
  std::size_t module_end = report.ModuleAt + report.ModuleLength;
  char converted[3 * sizeof report.Text];
  std::size_t length =
      os::ToConsoleCharset(text, report.ModuleAt, converted, sizeof converted);
  length += os::FileNameToConsoleCharset(
      text + report.ModuleAt, report.ModuleLength, converted + length,
      sizeof converted - length);
  length += os::ToConsoleCharset(text + module_end, report.Length - module_end,
                                 converted + length, sizeof converted - length);

  // Nothing is left to tell of a failed write to standard error, nor of a
  // standard error that is a refused file: the status is the only trace.
  if (!console.ErrorWithdrawn) {
    os::THandle error_stream = os::StandardErrorHandle();
    (void)os::WriteBytes(error_stream, converted, length);
    (void)os::WriteBytes(error_stream, "\r\n", 2);
  }
}

}  // namespace webvane
