// An in-memory side of the platform seam for the unit tests: files are
// byte strings, the standard streams are captured, every call is journaled,
// and any call can be made to fail with a Windows code. A file or console
// call started while a code is still pending, before its check, fails the
// test and takes no effect; the one call the program starts so on purpose
// (a close after a failed write-out) is listed in fake_os.cc with its
// reason.
//
// The journal holds one line per call, in the order made:
//   "find map.txt"            FindFirstEntry
//   "open-read map.txt"       OpenForReading
//   "create out.dot"          CreateForWriting
//   "kind out.dot"            FileKind
//   "read map.txt 40"         ReadBytes, with the number of bytes handed out
//   "write out.dot 128"       WriteBytes, with the number of bytes asked for
//   "close out.dot"           CloseFile
// A scripted failure adds " -> code", a call started while a code is
// pending " refused, code pending".
// The standard streams are named "stdout" and "stderr" there.

#ifndef WEBVANE_TESTS_FAKE_OS_H_
#define WEBVANE_TESTS_FAKE_OS_H_

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/os.h"

namespace webvane::fake {

struct TFile {
  std::string Bytes;
  os::TFileKind Kind = os::TFileKind::Disk;
  bool IsDirectory = false;
  bool HasDosTime = true;  // last modified within 1980 to 2107
};

// Thrown by EndProcess, so that a test sees the end of the process.
struct TProcessEnded {
  int Status;
};

struct TFakeOs {
  std::map<std::string, TFile, std::less<>> Files;
  // The words after the program's name, handed over as they are (POSIX);
  // or, when CommandLine is set, that text whole (Windows).
  std::vector<std::string> Parameters;
  std::optional<std::string> CommandLine;
  std::string ModulePath = "C:\\Tools\\Webvane.exe";
  // Lead bytes of a double-byte code page, for NextChar.
  std::string LeadBytes;

  bool HasStandardOutput = true;
  os::TFileKind StandardOutputKind = os::TFileKind::Pipe;
  // The files that standard output and error are, by name; empty for a
  // stream that is no file. A stream's file is held open for writing.
  std::string StandardOutputFile;
  std::string StandardErrorFile;
  std::string Output;       // what reached standard output
  std::string ErrorOutput;  // what reached standard error

  // At most this many bytes per read; 0 for as many as asked. Puts the
  // reader's block boundaries anywhere.
  std::size_t ReadChunk = 0;

  // LocateAddress: addresses from ImageBase on lie in the image loaded
  // from ImagePath; lower ones in no module.
  std::uintptr_t ImageBase = 0x400000;
  std::string ImagePath = "C:\\Tools\\Webvane.exe";

  std::vector<std::string> Journal;
  int ExitStatus = -1;  // given to EndProcess; -1 before

  // The count-th call (from 1) of verb ("open-read", "create", "read",
  // "write", "close"), on the named file or any file when name is empty,
  // fails with code; nothing of it takes effect, but that a failed close
  // still releases its handle, as CloseHandle does.
  void Fail(std::string_view verb, std::string_view name, int count,
            int32_t code);
  // The first write to the named file whose bytes hold text fails with
  // code; nothing of it takes effect.
  void FailWriteOf(std::string_view name, std::string_view text, int32_t code);

  // The journal lines that begin with prefix.
  std::vector<std::string> Calls(std::string_view prefix) const;

  struct TFailure {
    std::string Verb, Name;
    int Count;
    int32_t Code;
    std::string Text;  // for FailWriteOf, which counts only such writes
    int Seen = 0;
  };
  std::vector<TFailure> Failures;
  std::map<std::string, int, std::less<>> CallCounts;  // "verb name" and verb
};

// The fake's state.
TFakeOs& Os();

// Memory: a single request of at least this many bytes is refused with
// std::bad_alloc; 0 refuses none. Kept apart from TFakeOs, which itself
// asks for memory while it is made.
extern std::size_t RefuseAllocationsFrom;

// A fresh system: empties the fake, refuses no memory and clears
// PendingIoError. The console is the test's own (TFakeOsTest).
void Reset();

}  // namespace webvane::fake

#endif  // WEBVANE_TESTS_FAKE_OS_H_
