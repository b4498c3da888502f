// The only door to the operating system. Everything above this header is
// portable; each side (posix/, windows/) implements exactly these calls, and
// each call below names the Win32 call it stands for.
//
// Codes cross the seam in Windows numbering, as GetLastError() gives them,
// 0 for success. Nothing here raises a failure of the tool's own. The calls
// marked "may throw std::bad_alloc" build names or lists; their callers run
// them inside Allocating, so that a shortage is reported at a place of the
// tool's own. No other call throws.

#ifndef WEBVANE_PLATFORM_OS_H_
#define WEBVANE_PLATFORM_OS_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace webvane::os {

// An open file or standard stream; InvalidHandle when none.
using THandle = std::intptr_t;
inline constexpr THandle InvalidHandle = -1;

// Windows codes the portable code and the POSIX side's table need to know.
inline constexpr int32_t FileNotFound = 2;       // ERROR_FILE_NOT_FOUND
inline constexpr int32_t PathNotFound = 3;       // ERROR_PATH_NOT_FOUND
inline constexpr int32_t TooManyOpenFiles = 4;   // ERROR_TOO_MANY_OPEN_FILES
inline constexpr int32_t AccessDenied = 5;       // ERROR_ACCESS_DENIED
inline constexpr int32_t BadHandle = 6;          // ERROR_INVALID_HANDLE
inline constexpr int32_t NotEnoughMemory = 8;    // ERROR_NOT_ENOUGH_MEMORY
inline constexpr int32_t GeneralFailure = 31;    // ERROR_GEN_FAILURE
inline constexpr int32_t SharingViolation = 32;  // ERROR_SHARING_VIOLATION
inline constexpr int32_t FileExists = 80;        // ERROR_FILE_EXISTS
inline constexpr int32_t InvalidParameter = 87;  // ERROR_INVALID_PARAMETER
inline constexpr int32_t BrokenPipe = 109;       // ERROR_BROKEN_PIPE
inline constexpr int32_t DiskFull = 112;         // ERROR_DISK_FULL
inline constexpr int32_t InvalidName = 123;      // ERROR_INVALID_NAME
inline constexpr int32_t FileNameTooLong = 206;  // ERROR_FILENAME_EXCED_RANGE
inline constexpr int32_t PipeBeingClosed = 232;  // ERROR_NO_DATA
inline constexpr int32_t DeviceIoError = 1117;   // ERROR_IO_DEVICE
inline constexpr int32_t NameUnresolved = 1921;  // ERROR_CANT_RESOLVE_FILENAME

// The program's own code, never the system's: the standard output is
// missing (the process started without one) or of no kind the program can
// write to, or a file it created is of no known kind. For the standard
// output it shows at the check after the first line written there.
inline constexpr int32_t InvalidStreamKind = 105;

// Directory separators of a path that the system reports (GetModuleFileNameA
// on Windows: backslash and colon; POSIX: slash).
extern const char DirectorySeparators[];

enum class TFileKind { Unknown, Disk, Character, Pipe };

// Process start, before anything else runs. Notes the parameters without
// copying them (memory may be short) and prepares what the failure report
// needs later without allocating (own path, the character-set conversion).
// Afterwards a failed write to a closed pipe or past a size limit comes back
// as a code, not as a signal, and a standard stream the process started
// without stays missing: no file the tool opens takes its place.
void StartProcess(int argc, char** argv);

// The parameters as the system hands them over, for the code above the
// seam to turn into words (ParameterList in platform/command_line.h).
struct TParameterSource {
  // Windows: the whole command line as one text, GetCommandLineW converted
  // to the ANSI code page without best fit, every character it lacks a '?'
  // (empty when it cannot be converted).
  bool IsCommandLine = false;
  std::string CommandLine;
  // POSIX: the words after the program's own name, argv as they are.
  std::vector<std::string> Words;
};
TParameterSource ParameterSource();  // may throw std::bad_alloc

// The full path of the running program's file (GetModuleFileNameA(nullptr)),
// prepared at start-up; never empty after StartProcess.
const char* ModuleFileName();

// The next character after *p in the ANSI code page (CharNextA): p + 1
// except on a double-byte lead byte. Never steps past the terminating zero.
const char* NextChar(const char* p);

// CharLowerBuffA: lower-cases in place, A to Z always, other letters as
// the system's code page has them; a multi-byte character (a UTF-8 name or
// URL) stays whole.
void LowerCaseBuffer(char* text, std::size_t length);

// The existence test's search (FindFirstFileA and FindClose): true when the
// name, with * and ? as wildcards, finds an entry. The first entry found is
// described by is_directory and has_dos_time: whether its last-modification
// time, in local time, converts to a DOS date (FileTimeToLocalFileTime,
// FileTimeToDosDateTime), which holds for the years 1980 to 2107.
struct TFoundEntry {
  bool IsDirectory = false;
  bool HasDosTime = false;
};
bool FindFirstEntry(const char* name,
                    TFoundEntry* found);  // may throw std::bad_alloc

// Which standard streams write a disk file that an open refused with 32:
// they hold the file, and the tool writes nothing more to them.
struct TStandardStreams {
  bool Output = false;
  bool Error = false;
};

// CreateFileA(GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING): opens an
// existing file for reading while others may only read it. 32 when another
// opener writes it, this process's own standard output or error included
// (then *writers names them when writers is given), and when it is a pipe
// that the standard output or error writes. 2 for a standard stream the
// process started without (/dev/stdin while it is closed). May throw
// std::bad_alloc.
[[nodiscard]] int32_t OpenForReading(const char* name, THandle* handle,
                                     TStandardStreams* writers = nullptr);

// CreateFileA(GENERIC_WRITE, FILE_SHARE_READ, CREATE_ALWAYS): creates the file
// or empties an existing one, others may only read it while it is open.
// 32, and nothing emptied, when the file is open elsewhere for writing (this
// process's own standard output or error included: *writers names them when
// writers is given), when it is a file this process holds open for reading,
// and when it is the pipe the standard output writes or the standard input
// reads. 2 for a standard stream the process started without (/dev/stderr
// while it is closed). The name is opened once: a named pipe or a device
// sees a single open. May throw std::bad_alloc.
[[nodiscard]] int32_t CreateForWriting(const char* name, THandle* handle,
                                       TStandardStreams* writers = nullptr);

// ReadFile: up to size bytes; *got is 0 at the end of the file. A pipe
// whose writer has closed its end gives BrokenPipe, which the reader takes
// for the end of the input, not for a failure.
[[nodiscard]] int32_t ReadBytes(THandle handle, char* buffer, std::size_t size,
                                std::size_t* got);

// WriteFile: all size bytes, or a code. What the system wrote before a
// failure stays written.
[[nodiscard]] int32_t WriteBytes(THandle handle, const char* data,
                                 std::size_t size);

// CloseHandle.
[[nodiscard]] int32_t CloseFile(THandle handle);

// GetFileType.
TFileKind FileKind(THandle handle);

// GetStdHandle(STD_OUTPUT_HANDLE) and GetStdHandle(STD_ERROR_HANDLE);
// InvalidHandle for a stream the process started without.
THandle StandardOutputHandle();
THandle StandardErrorHandle();

// For the failure report (VirtualQuery, GetModuleFileNameA on the region's
// allocation base): the module that holds address and the address's offset
// within that loaded image. False when no module holds it.
bool LocateAddress(const void* address, const char** module_path,
                   std::uint32_t* offset);

// CharToOemA, widened: converts the report from the program's own code page
// (Windows-1252) to the console's character set, into out (at most
// out_size bytes, cut short if needed); gives the length written. Allocates
// nothing.
std::size_t ToConsoleCharset(const char* text, std::size_t length, char* out,
                             std::size_t out_size);

// CharToOemA for a file name in the report, as the system gives it: the
// name comes out as the console shows the system's file names.
std::size_t FileNameToConsoleCharset(const char* name, std::size_t length,
                                     char* out, std::size_t out_size);

// ExitProcess.
[[noreturn]] void EndProcess(int status);

}  // namespace webvane::os

#endif  // WEBVANE_PLATFORM_OS_H_
