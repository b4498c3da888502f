// The system calls behind draw_os.h on POSIX: names are the file system's
// bytes, and nothing is ever started from a desktop.

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/ascii_case.h"
#include "platform/draw_os.h"
#include "platform/os.h"
#include "platform/posix/error_codes.h"
#include "platform/posix/file_lock.h"

namespace webvane::os {

const char PathSeparators[] = "/";
const char PathListSeparator = ':';
const char ProgramSuffix[] = "";

namespace {

int32_t LastError() { return WindowsCode(errno); }

// The code of a refused open or rename of path: a missing file in a
// missing folder is a missing path, as Windows tells them apart.
int32_t NameError(const std::string& path, int error) {
  if (error == ENOENT) {
    std::size_t cut = path.rfind('/');
    std::string folder =
        cut == std::string::npos ? "." : path.substr(0, cut + 1);
    struct stat info;
    if (stat(folder.c_str(), &info) != 0) return PathNotFound;
  }
  return WindowsCode(error);
}

// Closes a descriptor once, whatever close says: after EINTR it is gone.
void CloseDescriptor(int descriptor) { close(descriptor); }

int OpenRetried(const char* path, int flags, mode_t mode = 0) {
  int descriptor;
  do {
    descriptor = open(path, flags | O_CLOEXEC, mode);
  } while (descriptor < 0 && errno == EINTR);
  return descriptor;
}

// Writes all the bytes, or gives the code of the write that failed.
int32_t WriteAll(int descriptor, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t count = write(descriptor, bytes.data(), bytes.size());
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) return LastError();
    // A device that takes nothing without an error would be asked forever.
    if (count == 0) return DiskFull;
    bytes.remove_prefix(static_cast<std::size_t>(count));
  }
  return 0;
}

// Creates or empties the file that takes a started program's output.
int32_t OpenOutputFile(const std::string& path, int* descriptor) {
  int file = OpenRetried(path.c_str(), O_WRONLY | O_CREAT, 0666);
  if (file < 0) return NameError(path, errno);
  struct stat info;
  int32_t code = 0;
  if (fstat(file, &info) != 0) {
    code = LastError();
  } else if (S_ISDIR(info.st_mode)) {
    code = AccessDenied;
  } else if (S_ISREG(info.st_mode)) {
    if (!LockWholeFile(file, F_WRLCK)) {
      code = SharingViolation;
    } else if (ftruncate(file, 0) != 0) {
      code = LastError();
    }
  }
  if (code != 0) {
    CloseDescriptor(file);
    return code;
  }
  *descriptor = file;
  return 0;
}

// What the started program sees: the null device as its input, the output
// file (when one is named) as its output and error, the working folder,
// and the default handling of the signals this process ignores.
struct TSpawnSetup {
  posix_spawn_file_actions_t Actions;
  posix_spawnattr_t Attributes;

  TSpawnSetup() {
    posix_spawn_file_actions_init(&Actions);
    posix_spawnattr_init(&Attributes);
  }
  ~TSpawnSetup() {
    posix_spawn_file_actions_destroy(&Actions);
    posix_spawnattr_destroy(&Attributes);
  }
  TSpawnSetup(const TSpawnSetup&) = delete;
  TSpawnSetup& operator=(const TSpawnSetup&) = delete;

  int Prepare(const std::string& working_folder, int output) {
    int error = posix_spawn_file_actions_addopen(&Actions, STDIN_FILENO,
                                                 "/dev/null", O_RDONLY, 0);
    if (error == 0 && output >= 0) {
      error = posix_spawn_file_actions_adddup2(&Actions, output, STDOUT_FILENO);
    }
    if (error == 0 && output >= 0) {
      error = posix_spawn_file_actions_adddup2(&Actions, output, STDERR_FILENO);
    }
    if (error == 0 && !working_folder.empty()) {
      error = posix_spawn_file_actions_addchdir_np(&Actions,
                                                   working_folder.c_str());
    }
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    if (error == 0) {
      error = posix_spawnattr_setsigdefault(&Attributes, &defaults);
    }
    if (error == 0) {
      error = posix_spawnattr_setflags(&Attributes, POSIX_SPAWN_SETSIGDEF);
    }
    return error;
  }
};

void WriteText(int descriptor, std::string_view text) {
  static_cast<void>(WriteAll(descriptor, text));
}

}  // namespace

std::vector<std::string> DrawArguments(int argc, char** argv) {
  // The first thing the program asks, so the place to make a write to a
  // closed pipe come back as a failure, which the output calls ignore,
  // rather than end the run before its files are cleaned up.
  signal(SIGPIPE, SIG_IGN);
  std::vector<std::string> words;
  for (int n = 1; n < argc; ++n) words.emplace_back(argv[n]);
  return words;
}

std::string ProgramFolder() {
  std::string path(4096, '\0');
  ssize_t length = readlink("/proc/self/exe", path.data(), path.size());
  if (length <= 0 || static_cast<std::size_t>(length) >= path.size()) {
    return std::string();
  }
  path.resize(static_cast<std::size_t>(length));
  return path.substr(0, path.rfind('/') + 1);
}

std::string EnvironmentVariable(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? std::string() : std::string(value);
}

bool IsAbsolutePath(std::string_view path) {
  return !path.empty() && path.front() == '/';
}

std::vector<std::string> GraphvizFolders() {
  return {"/usr/bin/", "/usr/local/bin/", "/opt/homebrew/bin/",
          "/opt/local/bin/"};
}

TPathKind PathKind(const std::string& path) {
  struct stat info;
  if (stat(path.c_str(), &info) != 0) return TPathKind::Missing;
  return S_ISDIR(info.st_mode) ? TPathKind::Folder : TPathKind::File;
}

std::string LowerCaseName(std::string_view name) {
  std::string lower(name);
  AsciiLowerCaseBuffer(lower.data(), lower.size());
  return lower;
}

std::string NameForWebvane(const std::string&, const std::string& name) {
  return name;
}

int32_t ReadFileStart(const std::string& path, std::size_t limit,
                      std::string* bytes) {
  int file = OpenRetried(path.c_str(), O_RDONLY);
  if (file < 0) return NameError(path, errno);
  // Windows opens no folder as a file.
  struct stat info;
  int32_t code = fstat(file, &info) != 0 ? LastError()
                 : S_ISDIR(info.st_mode) ? AccessDenied
                                         : 0;
  if (code != 0) {
    CloseDescriptor(file);
    return code;
  }
  bytes->clear();
  std::string buffer(limit < 65536 ? limit : 65536, '\0');
  while (bytes->size() < limit) {
    std::size_t wanted = limit - bytes->size();
    if (wanted > buffer.size()) wanted = buffer.size();
    ssize_t count = read(file, buffer.data(), wanted);
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) {
      code = LastError();
      CloseDescriptor(file);
      return code;
    }
    if (count == 0) break;
    bytes->append(buffer.data(), static_cast<std::size_t>(count));
  }
  CloseDescriptor(file);
  return 0;
}

int32_t WriteNewFile(const std::string& path, std::string_view bytes) {
  int file = OpenRetried(path.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0666);
  if (file < 0) return NameError(path, errno);
  int32_t code = WriteAll(file, bytes);
  // Written data the disk has not taken yet shows only here, on file
  // systems that write back late (NFS, a full quota).
  if (close(file) != 0 && errno != EINTR && code == 0) code = LastError();
  if (code != 0) unlink(path.c_str());
  return code;
}

int32_t MoveOverFile(const std::string& from, const std::string& to) {
  if (rename(from.c_str(), to.c_str()) == 0) return 0;
  int error = errno;
  // Either name may be the one missing.
  return NameError(PathKind(from) == TPathKind::Missing ? from : to, error);
}

int32_t RemoveFile(const std::string& path) {
  return unlink(path.c_str()) == 0 ? 0 : NameError(path, errno);
}

int32_t RunProgram(const std::string& program,
                   const std::vector<std::string>& arguments,
                   const std::string& working_folder,
                   const std::string& output_file, TProgramEnd* end) {
  end->OutputRefused = false;
  int output = -1;
  if (!output_file.empty()) {
    if (int32_t code = OpenOutputFile(output_file, &output)) {
      end->OutputRefused = true;
      return code;
    }
  }
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& argument : arguments) {
    argv.push_back(const_cast<char*>(argument.c_str()));
  }
  argv.push_back(nullptr);

  pid_t child = 0;
  int error;
  {
    TSpawnSetup setup;
    error = setup.Prepare(working_folder, output);
    // The lock on the output file goes with its descriptor into the child:
    // nobody else writes the log while the program runs.
    if (error == 0) {
      error = posix_spawn(&child, program.c_str(), &setup.Actions,
                          &setup.Attributes, argv.data(), environ);
    }
  }
  if (output >= 0) CloseDescriptor(output);
  if (error != 0) return WindowsCode(error);

  int status = 0;
  while (waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) return LastError();
  }
  if (WIFSIGNALED(status)) {
    end->Kind = TProgramEnd::TKind::Crashed;
    end->Code = static_cast<uint32_t>(WTERMSIG(status));
  } else {
    end->Kind = TProgramEnd::TKind::Exited;
    end->Code = static_cast<uint32_t>(WEXITSTATUS(status));
  }
  return 0;
}

void WriteOutput(std::string_view text) { WriteText(STDOUT_FILENO, text); }

void WriteError(std::string_view text) { WriteText(STDERR_FILENO, text); }

bool StartedWithOwnConsole() { return false; }

void OpenWithViewer(const std::string&) {}

void WaitForKey() {}

}  // namespace webvane::os
