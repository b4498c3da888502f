// The system calls behind draw_os.h on Win32: the wide ("W") calls, with
// UTF-8 at the seam, each failure passed on as GetLastError() gives it (31
// where it gives none).

#include <objbase.h>
#include <shellapi.h>
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/draw_os.h"
#include "platform/os.h"
#include "platform/windows/last_error.h"

namespace webvane::os {

const char PathSeparators[] = "\\/";
const char PathListSeparator = ';';
const char ProgramSuffix[] = ".exe";

namespace {

// The system's calls take 32-bit lengths; no name or text of this program
// comes near them.
int Length(std::size_t size) {
  return size > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<int>(size);
}

std::wstring Wide(std::string_view text) {
  if (text.empty()) return std::wstring();
  int size = MultiByteToWideChar(CP_UTF8, 0, text.data(), Length(text.size()),
                                 /*lpWideCharStr=*/nullptr, 0);
  if (size <= 0) return std::wstring();
  std::wstring wide(static_cast<std::size_t>(size), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), Length(text.size()), wide.data(),
                      size);
  return wide;
}

std::string Utf8(std::wstring_view wide) {
  if (wide.empty()) return std::string();
  int size = WideCharToMultiByte(CP_UTF8, 0, wide.data(), Length(wide.size()),
                                 /*lpMultiByteStr=*/nullptr, 0,
                                 /*lpDefaultChar=*/nullptr,
                                 /*lpUsedDefaultChar=*/nullptr);
  if (size <= 0) return std::string();
  std::string text(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), Length(wide.size()), text.data(),
                      size, /*lpDefaultChar=*/nullptr,
                      /*lpUsedDefaultChar=*/nullptr);
  return text;
}

// Whether the ANSI code page holds every character of the text, each as
// itself rather than a look-alike.
bool AnsiHolds(const std::wstring& wide) {
  if (wide.empty()) return true;
  BOOL used_default = FALSE;
  int size = WideCharToMultiByte(
      CP_ACP, WC_NO_BEST_FIT_CHARS, wide.data(), Length(wide.size()),
      /*lpMultiByteStr=*/nullptr, 0, /*lpDefaultChar=*/nullptr, &used_default);
  return size > 0 && !used_default;
}

// The part of a path after its last separator.
std::wstring LastComponent(const std::wstring& path) {
  std::size_t cut = path.find_last_of(L"\\/");
  return cut == std::wstring::npos ? path : path.substr(cut + 1);
}

std::wstring InFolder(const std::string& folder, const std::string& name) {
  std::wstring path = Wide(folder);
  if (!path.empty() && path.back() != L'\\' && path.back() != L'/') {
    path += L'\\';
  }
  return path + Wide(name);
}

// Writes all the bytes, or gives the code of the write that failed.
int32_t WriteAll(HANDLE file, std::string_view bytes) {
  while (!bytes.empty()) {
    DWORD written = 0;
    DWORD portion = static_cast<DWORD>(Length(bytes.size()));
    if (!WriteFile(file, bytes.data(), portion, &written,
                   /*lpOverlapped=*/nullptr)) {
      return LastError();
    }
    // A write that succeeds without taking a byte would never finish.
    if (written == 0) return DiskFull;
    bytes.remove_prefix(written);
  }
  return 0;
}

// The command line that hands each word over as it is to a program that
// splits its line as the C runtime and CommandLineToArgvW do: every word
// quoted, a quotation mark escaped, and the backslashes before a quotation
// mark (the word's own or the closing one) doubled. Every word is quoted,
// so that & % ^ and the like reach the program as letters.
std::wstring CommandLine(const std::wstring& program,
                         const std::vector<std::string>& arguments) {
  std::wstring line;
  // The program's own name ends at the next quotation mark, and a file
  // name holds none.
  line += L'"';
  line += program;
  line += L'"';
  for (const std::string& argument : arguments) {
    line += L" \"";
    std::size_t backslashes = 0;
    for (wchar_t c : Wide(argument)) {
      if (c == L'\\') {
        ++backslashes;
        continue;
      }
      if (c == L'"') {
        line.append(backslashes * 2 + 1, L'\\');
      } else {
        line.append(backslashes, L'\\');
      }
      backslashes = 0;
      line += c;
    }
    line.append(backslashes * 2, L'\\');
    line += L'"';
  }
  return line;
}

// An inheritable copy of the handle, for a started program's standard
// stream; null when there is none to copy.
HANDLE InheritableCopy(HANDLE handle) {
  HANDLE copy = nullptr;
  if (handle == nullptr || handle == INVALID_HANDLE_VALUE ||
      !DuplicateHandle(GetCurrentProcess(), handle, GetCurrentProcess(), &copy,
                       /*dwDesiredAccess=*/0, /*bInheritHandle=*/TRUE,
                       DUPLICATE_SAME_ACCESS)) {
    return nullptr;
  }
  return copy;
}

// The handles a started program gets as its standard streams; closed here
// when it has them.
struct TChildStreams {
  HANDLE Input = nullptr;
  HANDLE Output = nullptr;
  HANDLE Error = nullptr;

  TChildStreams() = default;
  ~TChildStreams() {
    for (HANDLE handle : {Input, Output, Error}) {
      if (handle != nullptr) CloseHandle(handle);
    }
  }
  TChildStreams(const TChildStreams&) = delete;
  TChildStreams& operator=(const TChildStreams&) = delete;

  // The null device as input.
  int32_t OpenInput() {
    SECURITY_ATTRIBUTES inherit = Inheritable();
    Input =
        CreateFileW(L"NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                    &inherit, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                    /*hTemplateFile=*/nullptr);
    if (Input == INVALID_HANDLE_VALUE) {
      Input = nullptr;
      return LastError();
    }
    return 0;
  }

  // The output file, or this process's own streams, as output and error.
  int32_t OpenOutput(const std::string& output_file) {
    if (output_file.empty()) {
      Output = InheritableCopy(GetStdHandle(STD_OUTPUT_HANDLE));
      Error = InheritableCopy(GetStdHandle(STD_ERROR_HANDLE));
      return 0;
    }
    // Others may read the log while the program writes it, never write it.
    SECURITY_ATTRIBUTES inherit = Inheritable();
    Output = CreateFileW(Wide(output_file).c_str(), GENERIC_WRITE,
                         FILE_SHARE_READ, &inherit, CREATE_ALWAYS,
                         FILE_ATTRIBUTE_NORMAL, /*hTemplateFile=*/nullptr);
    if (Output == INVALID_HANDLE_VALUE) {
      Output = nullptr;
      return LastError();
    }
    Error = InheritableCopy(Output);
    return Error == nullptr ? LastError() : 0;
  }

 private:
  static SECURITY_ATTRIBUTES Inheritable() {
    return {sizeof(SECURITY_ATTRIBUTES), /*lpSecurityDescriptor=*/nullptr,
            /*bInheritHandle=*/TRUE};
  }
};

// An exit code that only the system gives a process: an NTSTATUS warning
// or error (its two top bits 10 or 11) not marked as a program's own (the
// customer bit, which -1 and the like carry).
bool IsCrashCode(DWORD code) {
  return (code & 0x80000000u) != 0 && (code & 0x20000000u) == 0;
}

void WriteText(DWORD stream, std::string_view text) {
  HANDLE handle = GetStdHandle(stream);
  if (handle == nullptr || handle == INVALID_HANDLE_VALUE) return;
  DWORD mode = 0;
  if (GetConsoleMode(handle, &mode)) {
    // A console shows the wide text whatever its code page.
    std::wstring wide = Wide(text);
    const wchar_t* rest = wide.data();
    std::size_t left = wide.size();
    while (left > 0) {
      DWORD written = 0;
      DWORD portion = static_cast<DWORD>(left > 8192 ? 8192 : left);
      if (!WriteConsoleW(handle, rest, portion, &written,
                         /*lpReserved=*/nullptr) ||
          written == 0) {
        return;
      }
      rest += written;
      left -= written;
    }
    return;
  }
  static_cast<void>(WriteAll(handle, text));
}

}  // namespace

std::vector<std::string> DrawArguments(int, char**) {
  // The runtime's argv holds the names in the ANSI code page; the wide
  // command line holds them whole.
  std::vector<std::string> words;
  int count = 0;
  LPWSTR* list = CommandLineToArgvW(GetCommandLineW(), &count);
  if (list == nullptr) return words;
  for (int n = 1; n < count; ++n) words.push_back(Utf8(list[n]));
  LocalFree(list);
  return words;
}

std::string ProgramFolder() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    DWORD length = GetModuleFileNameW(/*hModule=*/nullptr, path.data(),
                                      static_cast<DWORD>(path.size()));
    if (length == 0) return std::string();
    if (length < path.size()) {
      path.resize(length);
      break;
    }
    path.resize(path.size() * 2);
  }
  std::size_t cut = path.find_last_of(L"\\/");
  return cut == std::wstring::npos ? std::string()
                                   : Utf8(path.substr(0, cut + 1));
}

std::string EnvironmentVariable(const char* name) {
  std::wstring wide_name = Wide(name);
  std::wstring value(256, L'\0');
  for (;;) {
    DWORD length = GetEnvironmentVariableW(wide_name.c_str(), value.data(),
                                           static_cast<DWORD>(value.size()));
    if (length == 0) return std::string();
    if (length < value.size()) {
      value.resize(length);
      return Utf8(value);
    }
    // Too small: length is the room the value needs, its end included.
    value.resize(length);
  }
}

bool IsAbsolutePath(std::string_view path) {
  auto separator = [](char c) { return c == '\\' || c == '/'; };
  if (path.size() >= 2 && separator(path[0]) && separator(path[1])) {
    return true;
  }
  bool letter = path.size() >= 3 && ((path[0] >= 'A' && path[0] <= 'Z') ||
                                     (path[0] >= 'a' && path[0] <= 'z'));
  return letter && path[1] == ':' && separator(path[2]);
}

std::vector<std::string> GraphvizFolders() {
  std::vector<std::string> folders;
  for (const char* variable :
       {"ProgramFiles", "ProgramW6432", "ProgramFiles(x86)"}) {
    std::string base = EnvironmentVariable(variable);
    if (base.empty()) continue;
    if (base.back() != '\\' && base.back() != '/') base += '\\';
    std::string folder = base + "Graphviz\\bin\\";
    // A 64-bit process sees one folder under the first two names.
    bool listed = false;
    for (const std::string& known : folders) listed = listed || known == folder;
    if (!listed) folders.push_back(folder);
  }
  return folders;
}

TPathKind PathKind(const std::string& path) {
  DWORD attributes = GetFileAttributesW(Wide(path).c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return TPathKind::Missing;
  return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? TPathKind::Folder
                                                      : TPathKind::File;
}

std::string LowerCaseName(std::string_view name) {
  std::wstring wide = Wide(name);
  if (!wide.empty()) {
    CharLowerBuffW(wide.data(), static_cast<DWORD>(wide.size()));
  }
  return Utf8(wide);
}

std::string NameForWebvane(const std::string& folder, const std::string& name) {
  if (AnsiHolds(Wide(name))) return name;
  std::wstring path = InFolder(folder, name);
  DWORD size = GetShortPathNameW(path.c_str(), /*lpszShortPath=*/nullptr, 0);
  if (size == 0) return std::string();
  std::wstring short_path(size, L'\0');
  size = GetShortPathNameW(path.c_str(), short_path.data(), size);
  if (size == 0 || size >= short_path.size()) return std::string();
  short_path.resize(size);
  // The volume may keep no short names: the long name comes back.
  std::wstring short_name = LastComponent(short_path);
  if (!AnsiHolds(short_name)) return std::string();
  return Utf8(short_name);
}

int32_t ReadFileStart(const std::string& path, std::size_t limit,
                      std::string* bytes) {
  HANDLE file = CreateFileW(Wide(path).c_str(), GENERIC_READ, FILE_SHARE_READ,
                            /*lpSecurityAttributes=*/nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, /*hTemplateFile=*/nullptr);
  if (file == INVALID_HANDLE_VALUE) return LastError();
  bytes->clear();
  std::string buffer(limit < 65536 ? limit : 65536, '\0');
  int32_t code = 0;
  while (bytes->size() < limit) {
    std::size_t wanted = limit - bytes->size();
    if (wanted > buffer.size()) wanted = buffer.size();
    DWORD read = 0;
    if (!ReadFile(file, buffer.data(), static_cast<DWORD>(wanted), &read,
                  /*lpOverlapped=*/nullptr)) {
      code = LastError();
      break;
    }
    if (read == 0) break;
    bytes->append(buffer.data(), read);
  }
  CloseHandle(file);
  return code;
}

int32_t WriteNewFile(const std::string& path, std::string_view bytes) {
  std::wstring wide = Wide(path);
  HANDLE file = CreateFileW(wide.c_str(), GENERIC_WRITE, FILE_SHARE_READ,
                            /*lpSecurityAttributes=*/nullptr, CREATE_NEW,
                            FILE_ATTRIBUTE_NORMAL, /*hTemplateFile=*/nullptr);
  if (file == INVALID_HANDLE_VALUE) return LastError();
  int32_t code = WriteAll(file, bytes);
  if (!CloseHandle(file) && code == 0) code = LastError();
  if (code != 0) DeleteFileW(wide.c_str());
  return code;
}

int32_t MoveOverFile(const std::string& from, const std::string& to) {
  return MoveFileExW(Wide(from).c_str(), Wide(to).c_str(),
                     MOVEFILE_REPLACE_EXISTING)
             ? 0
             : LastError();
}

int32_t RemoveFile(const std::string& path) {
  return DeleteFileW(Wide(path).c_str()) ? 0 : LastError();
}

int32_t RunProgram(const std::string& program,
                   const std::vector<std::string>& arguments,
                   const std::string& working_folder,
                   const std::string& output_file, TProgramEnd* end) {
  end->OutputRefused = false;
  TChildStreams streams;
  if (int32_t code = streams.OpenInput()) return code;
  if (int32_t code = streams.OpenOutput(output_file)) {
    end->OutputRefused = true;
    return code;
  }
  STARTUPINFOW startup = {};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = streams.Input;
  startup.hStdOutput = streams.Output;
  startup.hStdError = streams.Error;

  std::wstring wide_program = Wide(program);
  std::wstring line = CommandLine(wide_program, arguments);
  std::wstring folder = Wide(working_folder);
  PROCESS_INFORMATION process = {};
  // The program is named by its full path: the system never looks for it
  // in the current folder or on the PATH.
  if (!CreateProcessW(wide_program.c_str(), line.data(),
                      /*lpProcessAttributes=*/nullptr,
                      /*lpThreadAttributes=*/nullptr,
                      /*bInheritHandles=*/TRUE, /*dwCreationFlags=*/0,
                      /*lpEnvironment=*/nullptr,
                      folder.empty() ? nullptr : folder.c_str(), &startup,
                      &process)) {
    return LastError();
  }
  CloseHandle(process.hThread);
  int32_t code = 0;
  DWORD exit_code = 0;
  if (WaitForSingleObject(process.hProcess, INFINITE) == WAIT_FAILED ||
      !GetExitCodeProcess(process.hProcess, &exit_code)) {
    code = LastError();
  } else {
    end->Kind = IsCrashCode(exit_code) ? TProgramEnd::TKind::Crashed
                                       : TProgramEnd::TKind::Exited;
    end->Code = exit_code;
  }
  CloseHandle(process.hProcess);
  return code;
}

void WriteOutput(std::string_view text) { WriteText(STD_OUTPUT_HANDLE, text); }

void WriteError(std::string_view text) { WriteText(STD_ERROR_HANDLE, text); }

bool StartedWithOwnConsole() {
  DWORD processes[2];
  return GetConsoleProcessList(processes, 2) == 1;
}

void OpenWithViewer(const std::string& path) {
  // Some handlers of "open" are COM objects, which want the thread in a
  // single-threaded apartment.
  HRESULT com =
      CoInitializeEx(/*pvReserved=*/nullptr,
                     COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
  ShellExecuteW(/*hwnd=*/nullptr, L"open", Wide(path).c_str(),
                /*lpParameters=*/nullptr, /*lpDirectory=*/nullptr,
                SW_SHOWNORMAL);
  if (SUCCEEDED(com)) CoUninitialize();
}

void WaitForKey() {
  HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
  DWORD mode = 0;
  if (input == nullptr || input == INVALID_HANDLE_VALUE ||
      !GetConsoleMode(input, &mode)) {
    return;
  }
  // Keys pressed while the program worked are not the answer.
  FlushConsoleInputBuffer(input);
  for (;;) {
    INPUT_RECORD record;
    DWORD read = 0;
    if (!ReadConsoleInputW(input, &record, 1, &read) || read == 0) return;
    if (record.EventType == KEY_EVENT && record.Event.KeyEvent.bKeyDown) {
      return;
    }
  }
}

}  // namespace webvane::os
