#include "failure/report.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "failure/io_check.h"
#include "platform/file_name.h"
#include "platform/os.h"

namespace webvane {

namespace {

// A report in its two kinds of text: the tool's own, in Windows-1252,
// around the module name, which is a file name as the system gives it.
struct TReportPieces {
  char Head[64];     // "Exception <class> in Modul "
  char Module[261];  // the program file's name
  char Tail[512];    // " bei <address>.\r\n<message><mark>\r\n"
};

void MakeReportPieces(const EFailure& failure, TReportPieces& pieces) {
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
  std::snprintf(pieces.Head, sizeof pieces.Head, "Exception %s in Modul ",
                failure.ClassName());
  std::snprintf(pieces.Module, sizeof pieces.Module, "%s",
                LastPathComponent(module_path));
  const char* message = failure.MessageText();
  std::size_t message_length = std::strlen(message);
  const char* end_mark =
      message_length > 0 && message[message_length - 1] != '.' ? "." : "";
  std::snprintf(pieces.Tail, sizeof pieces.Tail, " bei %08X.\r\n%s%s\r\n",
                static_cast<unsigned>(shown), message, end_mark);
}

}  // namespace

std::size_t FormatFailureReport(const EFailure& failure, char* report,
                                std::size_t size) {
  TReportPieces pieces;
  MakeReportPieces(failure, pieces);
  int length = std::snprintf(report, size, "%s%s%s", pieces.Head, pieces.Module,
                             pieces.Tail);
  if (length < 0) return 0;
  return std::min(static_cast<std::size_t>(length), size - 1);
}

void ReportFailure(TConsole& console, const EFailure& failure) {
  const EFailure* reported = &failure;
  EInOutError replacement(0);
  // The held text goes out first. Its failure takes the place of the one
  // being reported; by then the held text is dropped, so the next pass has
  // nothing left to write and goes on.
  for (;;) {
    try {
      console.Output.Flush();
      CheckIoError();
      break;
    } catch (const EInOutError& flush_failure) {
      replacement = flush_failure;
      reported = &replacement;
    }
  }

  // Only the tool's own texts are in the program's code page; the module
  // name is converted as the system's file names are.
  TReportPieces pieces;
  MakeReportPieces(*reported, pieces);
  char converted[3 * sizeof pieces];
  std::size_t length = os::ToConsoleCharset(
      pieces.Head, std::strlen(pieces.Head), converted, sizeof converted);
  length += os::FileNameToConsoleCharset(
      pieces.Module, std::strlen(pieces.Module), converted + length,
      sizeof converted - length);
  length += os::ToConsoleCharset(pieces.Tail, std::strlen(pieces.Tail),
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
