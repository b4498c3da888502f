#include "platform/posix/error_codes.h"

#include <cerrno>

#include "platform/os.h"

namespace webvane::os {

namespace {

struct TCodePair {
  int Error;
  int32_t Code;
};

// What Windows says for the same refusal. Codes the messages know come
// first; the rest keep the Windows code of the nearest meaning, so that a
// user can still look them up. The codes os.h names stand by name, the
// others by number with their Windows name beside.
// One row an errno, so the table reads as the README's.
// clang-format off
constexpr TCodePair CodeTable[] = {
    {ENOENT, FileNotFound},        // (PathNotFound for a missing folder)
    {ENOTDIR, PathNotFound},
    {EMFILE, 4},                   // ERROR_TOO_MANY_OPEN_FILES
    {ENFILE, 4},
    {EACCES, AccessDenied},
    {EPERM, AccessDenied},
    {EISDIR, AccessDenied},
    {EROFS, AccessDenied},
    {EBADF, 6},                    // ERROR_INVALID_HANDLE
    {ENOMEM, 8},                   // ERROR_NOT_ENOUGH_MEMORY
    {EAGAIN, SharingViolation},    // (a lock held elsewhere)
    {ETXTBSY, SharingViolation},
    {EBUSY, SharingViolation},
    {EEXIST, 80},                  // ERROR_FILE_EXISTS
    {EINVAL, 87},                  // ERROR_INVALID_PARAMETER
    {ENOSPC, DiskFull},
    {EDQUOT, DiskFull},
    {EFBIG, DiskFull},
    {ENAMETOOLONG, FileNameTooLong},
    {EPIPE, 232},                  // ERROR_NO_DATA: the pipe is being closed
    {EIO, 1117},                   // ERROR_IO_DEVICE
    {ELOOP, 1921},                 // ERROR_CANT_RESOLVE_FILENAME
};
// clang-format on

// ERROR_GEN_FAILURE, for whatever has no closer meaning.
constexpr int32_t OtherFailure = 31;

}  // namespace

int32_t WindowsCode(int error) {
  if (error == 0) return 0;
  for (const TCodePair& pair : CodeTable) {
    if (pair.Error == error) return pair.Code;
  }
  return OtherFailure;
}

}  // namespace webvane::os
