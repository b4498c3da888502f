// A preload library for the failure tests: makes chosen read, write and
// close calls of the program under test fail with a chosen errno, for the
// failures no file system produces on demand. The program carries no hook
// of its own; this library stands between it and the C library.
//
// WEBVANE_FAIL_IO holds rules separated by commas, each
//   <call>:<file>:<n>:<errno>
// <call> is open, read, write or close; <file> is a descriptor number, or
// the end of the path opened or named by the descriptor (/proc/self/fd);
// the n-th matching call
// fails (n followed by + : that one and every later one). A failing close
// still releases the descriptor, as close does on Linux whatever it
// reports. An errno of 0 makes a write take nothing and report no error,
// as a broken device may.
//
// WEBVANE_OPEN_FDS names a file that receives, when the process ends
// through exit, one line per descriptor open then that was not open when
// the process started: its number and the path it names. A standard
// descriptor onto the null device is not counted.

#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

enum TCall { Open, Read, Write, Close, CallCount };
const char* const CallNames[CallCount] = {"open", "read", "write", "close"};

struct TRule {
  TCall Call;
  char File[256];
  long Nth;
  bool Onwards;
  int Error;
  long Seen;
};

// The rule's errno for a call that takes nothing without an error.
constexpr int TakesNothing = -1;

TRule Rules[16];
int RuleCount = 0;

constexpr int MaxFd = 1024;
bool OpenAtStart[MaxFd];

using TReadWrite = ssize_t (*)(int, void*, size_t);
using TClose = int (*)(int);
int (*RealOpen)(const char*, int, ...);
TReadWrite RealRead;
ssize_t (*RealWrite)(int, const void*, size_t);
TClose RealClose;

void ParseRules(const char* text) {
  while (text != nullptr && *text != '\0' && RuleCount < 16) {
    const char* end = std::strchr(text, ',');
    std::size_t length = end == nullptr ? std::strlen(text) : end - text;
    char rule[512];
    std::snprintf(rule, sizeof rule, "%.*s", static_cast<int>(length), text);
    text = end == nullptr ? nullptr : end + 1;

    char* fields[4];
    char* cursor = rule;
    for (char*& field : fields) {
      field = cursor;
      char* colon = cursor == nullptr ? nullptr : std::strchr(cursor, ':');
      if (colon != nullptr) *colon = '\0';
      cursor = colon == nullptr ? nullptr : colon + 1;
    }
    if (fields[3] == nullptr) continue;
    TRule& parsed = Rules[RuleCount];
    int call = 0;
    while (call < CallCount && std::strcmp(CallNames[call], fields[0]) != 0) {
      ++call;
    }
    if (call == CallCount) continue;
    parsed.Call = static_cast<TCall>(call);
    std::snprintf(parsed.File, sizeof parsed.File, "%s", fields[1]);
    char* rest;
    parsed.Nth = std::strtol(fields[2], &rest, 10);
    parsed.Onwards = *rest == '+';
    parsed.Error = std::atoi(fields[3]);
    if (parsed.Error == 0) parsed.Error = TakesNothing;
    parsed.Seen = 0;
    ++RuleCount;
  }
}

bool EndsWith(const char* path, const char* end) {
  std::size_t length = std::strlen(path);
  std::size_t wanted = std::strlen(end);
  return length >= wanted && std::strcmp(path + length - wanted, end) == 0;
}

bool Names(int fd, const char* file) {
  char* rest;
  long number = std::strtol(file, &rest, 10);
  if (*file != '\0' && *rest == '\0') return number == fd;
  char link[64];
  char path[4096];
  std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
  ssize_t size = readlink(link, path, sizeof path - 1);
  if (size < 0) return false;
  path[size] = '\0';
  return EndsWith(path, file);
}

// The errno the call is to fail with, or 0 to let it through.
int Injected(TCall call, int fd, const char* path = nullptr) {
  for (int i = 0; i < RuleCount; ++i) {
    TRule& rule = Rules[i];
    if (rule.Call != call) continue;
    if (path != nullptr ? !EndsWith(path, rule.File) : !Names(fd, rule.File)) {
      continue;
    }
    ++rule.Seen;
    if (rule.Seen == rule.Nth || (rule.Onwards && rule.Seen > rule.Nth)) {
      return rule.Error;
    }
  }
  return 0;
}

template <class T>
T Next(const char* name) {
  return reinterpret_cast<T>(dlsym(RTLD_NEXT, name));
}

void FindRealCalls() {
  if (RealClose != nullptr) return;
  RealRead = Next<TReadWrite>("read");
  RealWrite = Next<ssize_t (*)(int, const void*, size_t)>("write");
  RealClose = Next<TClose>("close");
  RealOpen = Next<int (*)(const char*, int, ...)>("open");
}

__attribute__((constructor)) void Start() {
  FindRealCalls();
  for (int fd = 0; fd < MaxFd; ++fd) {
    OpenAtStart[fd] = fcntl(fd, F_GETFD) != -1;
  }
  ParseRules(std::getenv("WEBVANE_FAIL_IO"));
}

__attribute__((destructor)) void Finish() {
  const char* report = std::getenv("WEBVANE_OPEN_FDS");
  if (report == nullptr) return;
  bool open_now[MaxFd];
  for (int fd = 0; fd < MaxFd; ++fd) open_now[fd] = fcntl(fd, F_GETFD) != -1;
  // Opened only now, so it is not one of the program's.
  int out = RealOpen(report, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (out < 0) return;
  for (int fd = 0; fd < MaxFd; ++fd) {
    if (!open_now[fd] || OpenAtStart[fd]) continue;
    char link[64];
    char path[4096] = "";
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    ssize_t size = readlink(link, path, sizeof path - 1);
    path[size < 0 ? 0 : size] = '\0';
    // A standard descriptor the process started without is filled with the
    // null device for the whole of its life.
    if (fd <= 2 && std::strcmp(path, "/dev/null") == 0) continue;
    dprintf(out, "%d %s\n", fd, path);
  }
  RealClose(out);
}

}  // namespace

extern "C" {

int open(const char* path, int flags, ...) {
  FindRealCalls();
  mode_t mode = 0;
  if ((flags & (O_CREAT | O_TMPFILE)) != 0) {
    va_list arguments;
    va_start(arguments, flags);
    mode = va_arg(arguments, mode_t);
    va_end(arguments);
  }
  if (int error = Injected(Open, -1, path)) {
    errno = error;
    return -1;
  }
  return RealOpen(path, flags, mode);
}

ssize_t read(int fd, void* buffer, size_t size) {
  FindRealCalls();
  if (int error = Injected(Read, fd)) {
    errno = error;
    return -1;
  }
  return RealRead(fd, buffer, size);
}

ssize_t write(int fd, const void* data, size_t size) {
  FindRealCalls();
  if (int error = Injected(Write, fd)) {
    if (error == TakesNothing) return 0;
    errno = error;
    return -1;
  }
  return RealWrite(fd, data, size);
}

int close(int fd) {
  FindRealCalls();
  int error = Injected(Close, fd);
  int result = RealClose(fd);
  if (error != 0) {
    errno = error;
    return -1;
  }
  return result;
}

}  // extern "C"
