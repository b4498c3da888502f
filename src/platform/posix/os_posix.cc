// The system calls behind os.h on POSIX.

#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <vector>

#include "platform/ascii_case.h"
#include "platform/os.h"
#include "platform/posix/cp1252.h"
#include "platform/posix/error_codes.h"
#include "platform/posix/file_lock.h"
#include "platform/posix/file_names.h"

namespace webvane::os {

const char DirectorySeparators[] = "/";

namespace {

// The parameters stay where the system put them until they are asked for:
// at start-up a copy might find no memory, and nothing could report that.
int ParameterCount = 0;
char** ParameterWords = nullptr;
char OwnPath[4096];
const void* OwnImageBase = nullptr;

// The files this process holds open, so that it refuses to write a file it
// reads, as the share modes do on Windows; locks held by this very process
// would not tell.
struct TOpenFile {
  int Descriptor;
  dev_t Device;
  ino_t Inode;
  bool Writing;
};
std::vector<TOpenFile> OpenFiles;

// The standard streams that were closed when the process started, by
// descriptor. The null device stands in their place, so that no file the
// tool opens becomes one of them, but they are still treated as missing.
bool StreamClosed[3] = {};

// Whether the standard descriptor was closed; a closed one is given the
// null device.
bool FillIfClosed(int stream) {
  if (fcntl(stream, F_GETFD) != -1) return false;
  // The lowest free descriptor, which is this one while those below it are
  // open.
  int null_device = open("/dev/null", O_RDWR);
  if (null_device > stream) {
    dup2(null_device, stream);
    close(null_device);
  }
  return true;
}

// Whether the descriptor is open onto the file, by device and inode.
bool IsOnFile(int descriptor, const struct stat& file) {
  struct stat info;
  return fstat(descriptor, &info) == 0 && info.st_dev == file.st_dev &&
         info.st_ino == file.st_ino;
}

// Whether the standard stream writes the file.
bool StreamWrites(int stream, const struct stat& file) {
  int flags = fcntl(stream, F_GETFL);
  return flags != -1 && (flags & O_ACCMODE) != O_RDONLY &&
         IsOnFile(stream, file);
}

// The standard streams that write the regular file, as they hold it open
// for writing, as they do on Windows.
TStandardStreams StreamsWriting(const struct stat& file) {
  if (!S_ISREG(file.st_mode)) return {};
  return {StreamWrites(STDOUT_FILENO, file), StreamWrites(STDERR_FILENO, file)};
}

bool IsPipe(const struct stat& info) {
  return S_ISFIFO(info.st_mode) || S_ISSOCK(info.st_mode);
}

// Whether the name is one of the standard streams the process started
// without (/dev/stderr, /dev/fd/0, /proc/self/fd/2, a link to one): the
// null device only fills its place. Told by the name, not by the file, so
// that /dev/null itself stays the null device.
bool NamesClosedStream(const char* name) {
  if (!StreamClosed[0] && !StreamClosed[1] && !StreamClosed[2]) return false;
  int descriptor = OwnDescriptorNamed(ResolveName(name).Path);
  return descriptor >= 0 && descriptor <= 2 && StreamClosed[descriptor];
}

// Readers share a file with readers only; a writer shares it with no one
// who writes.
bool HeldOpenByUs(const struct stat& info, bool writers_only) {
  for (const TOpenFile& file : OpenFiles) {
    if (file.Device == info.st_dev && file.Inode == info.st_ino &&
        (file.Writing || !writers_only)) {
      return true;
    }
  }
  return false;
}

// 32 when a standard stream writes the regular file, naming it in *writers.
int32_t RefuseStreamsWriting(const struct stat& info,
                             TStandardStreams* writers) {
  TStandardStreams streams = StreamsWriting(info);
  if (!streams.Output && !streams.Error) return 0;
  if (writers != nullptr) *writers = streams;
  return SharingViolation;
}

// The code for a refused open: a missing file in a missing folder is a
// missing path.
int32_t OpenFailure(int error, bool folder_missing) {
  if (error == ENOENT && folder_missing) return PathNotFound;
  return WindowsCode(error);
}

// Opens the looked-up name; the shared steps of both opens.
int32_t OpenResolved(const char* name, int flags, int* descriptor,
                     struct stat* info) {
  if (HasWildcard(name)) return InvalidName;
  // The file's entry in OpenFiles finds its room before the open: without
  // memory afterwards the descriptor would stay open and unlisted.
  OpenFiles.reserve(OpenFiles.size() + 1);
  TResolvedName resolved = ResolveName(name);
  int fd;
  do {
    fd = open(resolved.Path.c_str(), flags | O_CLOEXEC, 0666);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return OpenFailure(errno, resolved.FolderMissing);
  if (fstat(fd, info) != 0) {
    int32_t code = WindowsCode(errno);
    close(fd);
    return code;
  }
  *descriptor = fd;
  return 0;
}

int32_t Refuse(int descriptor, int32_t code) {
  close(descriptor);
  return code;
}

}  // namespace

void StartProcess(int argc, char** argv) {
  // Before anything opens a file, which would otherwise take the place of
  // a closed stream.
  for (int stream : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
    StreamClosed[stream] = FillIfClosed(stream);
  }
  ParameterCount = argc;
  ParameterWords = argv;
  // A write to a pipe without reader, or past a size limit, must come back
  // as a failure to report, not end the process unseen.
  signal(SIGPIPE, SIG_IGN);
  signal(SIGXFSZ, SIG_IGN);
  ssize_t length = readlink("/proc/self/exe", OwnPath, sizeof OwnPath - 1);
  if (length <= 0) {
    std::snprintf(OwnPath, sizeof OwnPath, "%s",
                  argc > 0 ? argv[0] : "webvane");
  } else {
    OwnPath[length] = '\0';
  }
  Dl_info info;
  if (dladdr(reinterpret_cast<void*>(&StartProcess), &info) != 0) {
    OwnImageBase = info.dli_fbase;
  }
  PrepareConsoleCharset();
}

TParameterSource ParameterSource() {
  TParameterSource source;
  if (ParameterCount > 1) {
    source.Words.assign(ParameterWords + 1, ParameterWords + ParameterCount);
  }
  return source;
}

const char* ModuleFileName() { return OwnPath; }

const char* NextChar(const char* p) { return *p == '\0' ? p : p + 1; }

void LowerCaseBuffer(char* text, std::size_t length) {
  AsciiLowerCaseBuffer(text, length);
}

bool FindFirstEntry(const char* name, TFoundEntry* found) {
  std::string path = FindFirstMatch(name);
  struct stat info;
  if (path.empty() || stat(path.c_str(), &info) != 0) return false;
  found->IsDirectory = S_ISDIR(info.st_mode);
  struct tm local;
  found->HasDosTime = localtime_r(&info.st_mtime, &local) != nullptr &&
                      local.tm_year + 1900 >= 1980 &&
                      local.tm_year + 1900 <= 2107;
  return true;
}

int32_t OpenForReading(const char* name, THandle* handle,
                       TStandardStreams* writers) {
  // Such a stream is not open: the name finds no file, and the null device
  // that fills its place is not read as the page map.
  if (NamesClosedStream(name)) return FileNotFound;
  int fd = -1;
  struct stat info = {};
  int32_t code = OpenResolved(name, O_RDONLY, &fd, &info);
  if (code != 0) return code;
  // Windows opens no folder as a file.
  if (S_ISDIR(info.st_mode)) return Refuse(fd, AccessDenied);
  if (int32_t refused = RefuseStreamsWriting(info, writers)) {
    return Refuse(fd, refused);
  }
  if (HeldOpenByUs(info, true)) return Refuse(fd, SharingViolation);
  // A pipe that a standard stream writes would give only what the tool has
  // yet to write: the run would wait for itself forever.
  if (IsPipe(info) && (StreamWrites(STDOUT_FILENO, info) ||
                       StreamWrites(STDERR_FILENO, info))) {
    return Refuse(fd, SharingViolation);
  }
  if (S_ISREG(info.st_mode) && !LockWholeFile(fd, F_RDLCK)) {
    return Refuse(fd, SharingViolation);
  }
  OpenFiles.push_back({fd, info.st_dev, info.st_ino, false});
  *handle = fd;
  return 0;
}

int32_t CreateForWriting(const char* name, THandle* handle,
                         TStandardStreams* writers) {
  // Such a stream is not open: the name finds no file, as before the
  // filling, and the graph does not vanish into the null device.
  if (NamesClosedStream(name)) return FileNotFound;
  int fd = -1;
  struct stat info = {};
  // Not emptied at the open: the checks below come first, so that a refused
  // file keeps every byte.
  int32_t code = OpenResolved(name, O_WRONLY | O_CREAT, &fd, &info);
  if (code != 0) return code;
  if (int32_t refused = RefuseStreamsWriting(info, writers)) {
    return Refuse(fd, refused);
  }
  if (HeldOpenByUs(info, false)) return Refuse(fd, SharingViolation);
  // The progress messages and the graph would share the standard output's
  // pipe through two buffers, each passed on where it fills: lines broken
  // into each other mid-name. The standard input's own pipe has no reader
  // but the tool, which never reads it: the graph would be lost, or, once
  // the pipe is full, the run would wait forever. Standard error carries
  // only the report, after the DOT file is closed, and breaks nothing.
  if (IsPipe(info) &&
      (StreamWrites(STDOUT_FILENO, info) || IsOnFile(STDIN_FILENO, info))) {
    return Refuse(fd, SharingViolation);
  }
  if (S_ISREG(info.st_mode)) {
    if (!LockWholeFile(fd, F_WRLCK)) return Refuse(fd, SharingViolation);
    if (ftruncate(fd, 0) != 0) return Refuse(fd, WindowsCode(errno));
  }
  OpenFiles.push_back({fd, info.st_dev, info.st_ino, true});
  *handle = fd;
  return 0;
}

int32_t ReadBytes(THandle handle, char* buffer, std::size_t size,
                  std::size_t* got) {
  ssize_t count;
  do {
    count = read(static_cast<int>(handle), buffer, size);
  } while (count < 0 && errno == EINTR);
  if (count < 0) {
    *got = 0;
    return WindowsCode(errno);
  }
  *got = static_cast<std::size_t>(count);
  return 0;
}

namespace {

// After a write that wrote nothing: 0 when it is to be asked again, else
// the code it ends with.
int32_t AfterRefusedWrite(int descriptor, ssize_t count) {
  // A device that takes nothing without an error would be asked forever;
  // it is full.
  if (count == 0) return DiskFull;
  // The write's own error, whatever the wait below leaves in errno.
  int error = errno;
  if (error == EINTR) return 0;
  // A stream that another program left non-blocking is full only until its
  // reader catches up.
  if (error == EAGAIN || error == EWOULDBLOCK) {
    pollfd ready = {descriptor, POLLOUT, 0};
    if (poll(&ready, 1, -1) >= 0 || errno == EINTR) return 0;
  }
  return WindowsCode(error);
}

}  // namespace

int32_t WriteBytes(THandle handle, const char* data, std::size_t size) {
  int descriptor = static_cast<int>(handle);
  while (size > 0) {
    ssize_t count = write(descriptor, data, size);
    if (count <= 0) {
      if (int32_t code = AfterRefusedWrite(descriptor, count)) return code;
      continue;
    }
    data += count;
    size -= static_cast<std::size_t>(count);
  }
  return 0;
}

int32_t CloseFile(THandle handle) {
  int fd = static_cast<int>(handle);
  for (auto it = OpenFiles.begin(); it != OpenFiles.end(); ++it) {
    if (it->Descriptor == fd) {
      OpenFiles.erase(it);
      break;
    }
  }
  // The descriptor is gone even when close reports EINTR, so it is never
  // closed twice.
  if (close(fd) != 0 && errno != EINTR) return WindowsCode(errno);
  return 0;
}

TFileKind FileKind(THandle handle) {
  struct stat info;
  if (fstat(static_cast<int>(handle), &info) != 0) return TFileKind::Unknown;
  if (S_ISCHR(info.st_mode)) return TFileKind::Character;
  if (S_ISFIFO(info.st_mode) || S_ISSOCK(info.st_mode)) return TFileKind::Pipe;
  if (S_ISREG(info.st_mode) || S_ISBLK(info.st_mode)) return TFileKind::Disk;
  return TFileKind::Unknown;
}

THandle StandardOutputHandle() {
  return StreamClosed[STDOUT_FILENO] ? InvalidHandle : STDOUT_FILENO;
}

THandle StandardErrorHandle() {
  return StreamClosed[STDERR_FILENO] ? InvalidHandle : STDERR_FILENO;
}

bool LocateAddress(const void* address, const char** module_path,
                   std::uint32_t* offset) {
  Dl_info info;
  if (address == nullptr || dladdr(address, &info) == 0 ||
      info.dli_fbase == nullptr) {
    return false;
  }
  *module_path = info.dli_fbase == OwnImageBase ? OwnPath : info.dli_fname;
  *offset =
      static_cast<std::uint32_t>(static_cast<const char*>(address) -
                                 static_cast<const char*>(info.dli_fbase));
  return true;
}

std::size_t ToConsoleCharset(const char* text, std::size_t length, char* out,
                             std::size_t out_size) {
  return ConvertFromCp1252(text, length, out, out_size);
}

std::size_t FileNameToConsoleCharset(const char* name, std::size_t length,
                                     char* out, std::size_t out_size) {
  std::size_t copied = std::min(length, out_size);
  std::memcpy(out, name, copied);
  return copied;
}

void EndProcess(int status) { std::exit(status); }

}  // namespace webvane::os
