// The system calls behind os.h on Win32: the ANSI ("A") calls, each failure
// passed on as GetLastError() gives it.

#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/os.h"
#include "platform/windows/file_identity.h"
#include "platform/windows/last_error.h"

namespace webvane::os {

const char DirectorySeparators[] = "\\:";

namespace {

// Filled at start-up: the failure report may find no memory to ask for.
char OwnPath[4096];
char AddressModulePath[4096];

HANDLE AsHandle(THandle handle) { return reinterpret_cast<HANDLE>(handle); }

THandle FromHandle(HANDLE handle) {
  if (handle == nullptr || handle == INVALID_HANDLE_VALUE) return InvalidHandle;
  return reinterpret_cast<THandle>(handle);
}

// The system's calls take 32-bit lengths.
DWORD Portion(std::size_t size) {
  return size > MAXDWORD ? MAXDWORD : static_cast<DWORD>(size);
}

bool FindIdentity(HANDLE file, TFileIdentity* identity) {
  BY_HANDLE_FILE_INFORMATION info;
  FILE_ID_INFO id;
  if (GetFileInformationByHandle(file, &info)) {
    identity->Volume = info.dwVolumeSerialNumber;
    identity->Index = (static_cast<ULONGLONG>(info.nFileIndexHigh) << 32) |
                      info.nFileIndexLow;
    return true;
  }
  if (GetFileInformationByHandleEx(file, FileIdInfo, &id, sizeof id)) {
    // Wine refuses the call above for the handles it makes from a Unix
    // shell's redirections; it still gives their index, with the volume 0.
    identity->Volume = id.VolumeSerialNumber;
    std::memcpy(&identity->Index, id.FileId.Identifier, sizeof identity->Index);
    return true;
  }
  return false;
}

// Whether the stream is the disk file of that identity.
bool StreamIsFile(HANDLE stream, const TFileIdentity& file) {
  TFileIdentity identity;
  return stream != nullptr && stream != INVALID_HANDLE_VALUE &&
         GetFileType(stream) == FILE_TYPE_DISK &&
         FindIdentity(stream, &identity) && SameFile(identity, file);
}

// Which standard streams are the open file, compared by handle so that the
// name is never opened twice. A device, a pipe or a console is never the
// file.
TStandardStreams StandardStreamsOn(HANDLE file) {
  TStandardStreams streams;
  TFileIdentity identity;
  if (GetFileType(file) != FILE_TYPE_DISK || !FindIdentity(file, &identity)) {
    return streams;
  }
  streams.Output = StreamIsFile(GetStdHandle(STD_OUTPUT_HANDLE), identity);
  streams.Error = StreamIsFile(GetStdHandle(STD_ERROR_HANDLE), identity);
  return streams;
}

// The standard streams that hold the named file, after the system refused
// it with a sharing violation, which comes only from a file (never from a
// pipe or a device): the system does not say who holds it. Opened with no
// access and every sharing, which no holder refuses, just to look.
TStandardStreams StandardStreamsHolding(const char* name) {
  HANDLE file = CreateFileA(
      name, /*dwDesiredAccess=*/0,
      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
      /*lpSecurityAttributes=*/nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
      /*hTemplateFile=*/nullptr);
  if (file == INVALID_HANDLE_VALUE) return TStandardStreams();
  TStandardStreams streams = StandardStreamsOn(file);
  CloseHandle(file);
  return streams;
}

// Opens name, and gives it up with 32 when it is a file that the standard
// output or error holds for writing, naming them in *writers. Asked of the
// handle rather than left to the sharing modes: the handles Wine makes from
// a Unix shell's redirections share their file with everyone, so no sharing
// violation would tell. Opened once when it opens: on a named pipe each
// open is a client.
int32_t OpenUnlessStreamWrites(const char* name, DWORD access,
                               DWORD disposition, HANDLE* opened,
                               TStandardStreams* writers) {
  HANDLE file = CreateFileA(name, access, FILE_SHARE_READ,
                            /*lpSecurityAttributes=*/nullptr, disposition,
                            FILE_ATTRIBUTE_NORMAL, /*hTemplateFile=*/nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    int32_t code = LastError();
    if (code == SharingViolation && writers != nullptr) {
      *writers = StandardStreamsHolding(name);
    }
    return code;
  }
  TStandardStreams streams = StandardStreamsOn(file);
  if (streams.Output || streams.Error) {
    CloseHandle(file);
    if (writers != nullptr) *writers = streams;
    return SharingViolation;
  }
  *opened = file;
  return 0;
}

// Windows refuses to convert a time after 2107 to a DOS date, but Wine
// converts it all the same, so the end of the range is tested here too.
constexpr ULONGLONG FirstTickAfterDosDates = 159992928000000000;  // 2108-01-01

ULONGLONG Ticks(const FILETIME& time) {
  return (static_cast<ULONGLONG>(time.dwHighDateTime) << 32) |
         time.dwLowDateTime;
}

}  // namespace

void StartProcess(int, char**) {
  DWORD length =
      GetModuleFileNameA(/*hModule=*/nullptr, OwnPath, sizeof OwnPath);
  if (length == 0) std::snprintf(OwnPath, sizeof OwnPath, "webvane.exe");
}

TParameterSource ParameterSource() {
  // The command line is taken whole from the system, not from the runtime's
  // own splitting of it. A character the ANSI code page lacks becomes '?'
  // rather than a look-alike (as GetCommandLineA has it): an omega would
  // name o.dot, a fullwidth quotation mark would be a real quote.
  TParameterSource source;
  source.IsCommandLine = true;
  const wchar_t* wide = GetCommandLineW();
  int size = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide, -1,
                                 /*lpMultiByteStr=*/nullptr, 0,
                                 /*lpDefaultChar=*/nullptr,
                                 /*lpUsedDefaultChar=*/nullptr);
  if (size <= 0) return source;
  std::string line(static_cast<std::size_t>(size), '\0');
  size = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide, -1,
                             line.data(), size, /*lpDefaultChar=*/nullptr,
                             /*lpUsedDefaultChar=*/nullptr);
  // The converted text ends in its terminating zero.
  if (size > 0) source.CommandLine.assign(line.c_str());
  return source;
}

const char* ModuleFileName() { return OwnPath; }

const char* NextChar(const char* p) { return CharNextA(p); }

void LowerCaseBuffer(char* text, std::size_t length) {
  while (length > 0) {
    DWORD portion = Portion(length);
    CharLowerBuffA(text, portion);
    text += portion;
    length -= portion;
  }
}

bool FindFirstEntry(const char* name, TFoundEntry* found) {
  WIN32_FIND_DATAA entry;
  HANDLE search = FindFirstFileA(name, &entry);
  if (search == INVALID_HANDLE_VALUE) return false;
  FindClose(search);
  found->IsDirectory = (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
  FILETIME local;
  WORD dos_date;
  WORD dos_time;
  found->HasDosTime = FileTimeToLocalFileTime(&entry.ftLastWriteTime, &local) &&
                      FileTimeToDosDateTime(&local, &dos_date, &dos_time) &&
                      Ticks(local) < FirstTickAfterDosDates;
  return true;
}

int32_t OpenForReading(const char* name, THandle* handle,
                       TStandardStreams* writers) {
  HANDLE file = INVALID_HANDLE_VALUE;
  int32_t code =
      OpenUnlessStreamWrites(name, GENERIC_READ, OPEN_EXISTING, &file, writers);
  if (code == 0) *handle = reinterpret_cast<THandle>(file);
  return code;
}

int32_t CreateForWriting(const char* name, THandle* handle,
                         TStandardStreams* writers) {
  // Opened without emptying, which waits until no standard stream is seen
  // to write the file.
  HANDLE file = INVALID_HANDLE_VALUE;
  int32_t code =
      OpenUnlessStreamWrites(name, GENERIC_WRITE, OPEN_ALWAYS, &file, writers);
  if (code != 0) return code;
  if (GetFileType(file) == FILE_TYPE_DISK) {
    // As CREATE_ALWAYS with FILE_ATTRIBUTE_NORMAL refuses them: a hidden
    // or system file stays as it is.
    FILE_BASIC_INFO basic;
    if (GetFileInformationByHandleEx(file, FileBasicInfo, &basic,
                                     sizeof basic) &&
        (basic.FileAttributes &
         (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM)) != 0) {
      CloseHandle(file);
      return AccessDenied;
    }
    if (!SetEndOfFile(file)) {
      code = LastError();
      CloseHandle(file);
      return code;
    }
  }
  *handle = reinterpret_cast<THandle>(file);
  return 0;
}

int32_t ReadBytes(THandle handle, char* buffer, std::size_t size,
                  std::size_t* got) {
  DWORD read = 0;
  BOOL ok = ReadFile(AsHandle(handle), buffer, Portion(size), &read,
                     /*lpOverlapped=*/nullptr);
  *got = ok ? read : 0;
  return ok ? 0 : LastError();
}

int32_t WriteBytes(THandle handle, const char* data, std::size_t size) {
  while (size > 0) {
    DWORD written = 0;
    if (!WriteFile(AsHandle(handle), data, Portion(size), &written,
                   /*lpOverlapped=*/nullptr)) {
      return LastError();
    }
    // A write that succeeds without taking a byte would never finish: the
    // device has no room left.
    if (written == 0) return DiskFull;
    data += written;
    size -= written;
  }
  return 0;
}

int32_t CloseFile(THandle handle) {
  return CloseHandle(AsHandle(handle)) ? 0 : LastError();
}

TFileKind FileKind(THandle handle) {
  switch (GetFileType(AsHandle(handle))) {
    case FILE_TYPE_DISK:
      return TFileKind::Disk;
    case FILE_TYPE_CHAR:
      return TFileKind::Character;
    case FILE_TYPE_PIPE:
      return TFileKind::Pipe;
    default:
      return TFileKind::Unknown;
  }
}

THandle StandardOutputHandle() {
  return FromHandle(GetStdHandle(STD_OUTPUT_HANDLE));
}

THandle StandardErrorHandle() {
  return FromHandle(GetStdHandle(STD_ERROR_HANDLE));
}

bool LocateAddress(const void* address, const char** module_path,
                   std::uint32_t* offset) {
  MEMORY_BASIC_INFORMATION region;
  if (VirtualQuery(address, &region, sizeof region) == 0 ||
      region.State != MEM_COMMIT) {
    return false;
  }
  HMODULE base = static_cast<HMODULE>(region.AllocationBase);
  DWORD length =
      GetModuleFileNameA(base, AddressModulePath, sizeof AddressModulePath);
  if (length == 0) return false;
  *module_path = AddressModulePath;
  *offset = static_cast<std::uint32_t>(
      static_cast<const char*>(address) -
      static_cast<const char*>(region.AllocationBase));
  return true;
}

std::size_t ToConsoleCharset(const char* text, std::size_t length, char* out,
                             std::size_t out_size) {
  // One byte stays one byte in the OEM code page.
  DWORD portion = Portion(length < out_size ? length : out_size);
  CharToOemBuffA(text, out, portion);
  return portion;
}

std::size_t FileNameToConsoleCharset(const char* name, std::size_t length,
                                     char* out, std::size_t out_size) {
  // GetModuleFileNameA gives the name in the ANSI code page, which is the
  // code page of the tool's own texts.
  return ToConsoleCharset(name, length, out, out_size);
}

void EndProcess(int status) { ExitProcess(static_cast<UINT>(status)); }

}  // namespace webvane::os
