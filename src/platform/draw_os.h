// The system calls webvane-draw makes beyond os.h's: starting programs,
// whole files under names of any alphabet, and the console it was started
// in. The drawing program reaches the system only here; each side
// (posix/draw_os_posix.cc, windows/draw_os_windows.cc) implements exactly
// these calls.
//
// Names and texts cross this seam in UTF-8 on Windows (each side converts
// to the wide API and back) and as the file system's bytes on POSIX. Codes
// cross in Windows numbering, 0 for success, as in os.h. Nothing here
// throws except std::bad_alloc.

#ifndef WEBVANE_PLATFORM_DRAW_OS_H_
#define WEBVANE_PLATFORM_DRAW_OS_H_

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace webvane::os {

// What separates folders in a path ("\\/" on Windows, "/" on POSIX), the
// separator of the PATH variable (';', ':'), and the suffix of a program's
// file (".exe", "").
extern const char PathSeparators[];
extern const char PathListSeparator;
extern const char ProgramSuffix[];

// The words after the program's own name: CommandLineToArgvW on
// GetCommandLineW, each in UTF-8; POSIX argv as it is.
std::vector<std::string> DrawArguments(int argc, char** argv);

// The folder of the running program's file (GetModuleFileNameW), ending in
// a separator.
std::string ProgramFolder();

// GetEnvironmentVariableW; empty when unset.
std::string EnvironmentVariable(const char* name);

// Whether the name leads to the same place from any current folder:
// Windows: a drive letter, a colon and a separator, or two separators (a
// UNC name); POSIX: a leading '/'. A PATH entry that is not absolute would
// make the current folder's programs run.
bool IsAbsolutePath(std::string_view path);

// The folders GraphViz's own installers put its programs in, each ending
// in a separator, searched when the PATH does not lead to them (a start
// from Explorer or a desktop often has a shorter PATH than a shell):
// Windows: Graphviz\bin\ under each of ProgramFiles, ProgramW6432 and
// ProgramFiles(x86) that is set; POSIX: /usr/bin/, /usr/local/bin/,
// /opt/homebrew/bin/, /opt/local/bin/.
std::vector<std::string> GraphvizFolders();

// GetFileAttributesW: what the name finds.
enum class TPathKind { Missing, File, Folder };
TPathKind PathKind(const std::string& path);

// The name as given, lower-cased the way webvane lower-cases a parameter
// (Windows: CharLowerBuffW; POSIX: A to Z only).
std::string LowerCaseName(std::string_view name);

// A name webvane.exe, which takes names in the ANSI code page, can open for
// the file `name` in `folder`: the name itself when the ANSI code page holds
// every character of it (WideCharToMultiByte without best fit), else the
// file's short name (GetShortPathNameW) when it exists and has one; empty
// when neither. An empty folder is the current one. POSIX: the name as it
// is.
std::string NameForWebvane(const std::string& folder, const std::string& name);

// Reads at most limit bytes from the start of the file (CreateFileW with
// read sharing, ReadFile). The file's length, not limit, decides what is
// held: the drawing program passes SIZE_MAX to read a file whole.
[[nodiscard]] int32_t ReadFileStart(const std::string& path, std::size_t limit,
                                    std::string* bytes);

// Creates a file that must not exist yet (CREATE_NEW) and writes bytes into
// it whole; FileExists (80) when the name is taken. A file left half
// written after a failure is removed.
[[nodiscard]] int32_t WriteNewFile(const std::string& path,
                                   std::string_view bytes);

// MoveFileExW(MOVEFILE_REPLACE_EXISTING): from takes to's place.
[[nodiscard]] int32_t MoveOverFile(const std::string& from,
                                   const std::string& to);

// DeleteFileW.
[[nodiscard]] int32_t RemoveFile(const std::string& path);

// How a started program ended.
struct TProgramEnd {
  enum class TKind { Exited, Crashed };
  TKind Kind = TKind::Exited;
  // Exited: its exit status. Crashed: the exception code (Windows: an
  // NTSTATUS error or warning code, such as 0xC0000005, which a program
  // never ends with on purpose) or the signal's number (POSIX).
  uint32_t Code = 0;
  // Set when RunProgram's code is the output file's: it could not be
  // created or emptied (32 when another program holds it), and the program
  // was not started. Clear when the code is the program's own.
  bool OutputRefused = false;
};

// Starts program (a full path, never looked up) with the arguments, in the
// working folder, and waits for it to end (CreateProcessW, then
// WaitForSingleObject and GetExitCodeProcess). The program's standard
// output and error both go to output_file, created or emptied here with
// read sharing only (32 when another program holds it open); an empty
// output_file leaves them as this process has them. Its standard input is
// the null device. An empty working_folder is this process's own. A code when
// the output file or the program could not be made or started
// (end->OutputRefused tells which); 0 and *end filled when it ran.
[[nodiscard]] int32_t RunProgram(const std::string& program,
                                 const std::vector<std::string>& arguments,
                                 const std::string& working_folder,
                                 const std::string& output_file,
                                 TProgramEnd* end);

// Text for the user, UTF-8, to the standard output or the standard error:
// WriteConsoleW on a console, else the bytes as they are. A failed write is
// ignored: there is nobody left to tell.
void WriteOutput(std::string_view text);
void WriteError(std::string_view text);

// True when this process is the only one in its console
// (GetConsoleProcessList gives 1): Explorer started it, and its window
// closes the moment it ends. POSIX: false.
bool StartedWithOwnConsole();

// Opens the file with the program the user's system opens it with
// (ShellExecuteW "open"). POSIX: nothing (never started from Explorer).
void OpenWithViewer(const std::string& path);

// Waits until a key is pressed in the console (ReadConsoleInputW); returns
// at once when the console has no input. POSIX: returns at once.
void WaitForKey();

}  // namespace webvane::os

#endif  // WEBVANE_PLATFORM_DRAW_OS_H_
