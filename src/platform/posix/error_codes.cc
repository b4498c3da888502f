#include "platform/posix/error_codes.h"

#include <cerrno>

#include "platform/os.h"

namespace webvane::os {

namespace {

struct TCodePair {
  int Error;
  int32_t Code;
};

// What Windows says for the same refusal: the codes that have words in the
// report first, the rest the code of the nearest meaning, so that a code
// means the same on every system. One row an errno; tests/errno_codes.tsv
// lists the same for the tests and the docs.
// clang-format off
constexpr TCodePair CodeTable[] = {
    {ENOENT, FileNotFound},  // PathNotFound for a missing folder
    {ENOTDIR, PathNotFound},
    {EMFILE, TooManyOpenFiles},
    {ENFILE, TooManyOpenFiles},
    {EACCES, AccessDenied},
    {EPERM, AccessDenied},
    {EISDIR, AccessDenied},
    {EROFS, AccessDenied},
    {EBADF, BadHandle},
    {ENOMEM, NotEnoughMemory},
    {EAGAIN, SharingViolation},  // a lock held elsewhere
    {ETXTBSY, SharingViolation},
    {EBUSY, SharingViolation},
    {EEXIST, FileExists},
    {EINVAL, InvalidParameter},
    {ENOSPC, DiskFull},
    {EDQUOT, DiskFull},
    {EFBIG, DiskFull},
    {ENAMETOOLONG, FileNameTooLong},
    {EPIPE, PipeBeingClosed},
    {EIO, DeviceIoError},
    {ELOOP, NameUnresolved},
};
// clang-format on

// For whatever has no closer meaning.
constexpr int32_t OtherFailure = GeneralFailure;

}  // namespace

int32_t WindowsCode(int error) {
  if (error == 0) return 0;
  for (const TCodePair& pair : CodeTable) {
    if (pair.Error == error) return pair.Code;
  }
  return OtherFailure;
}

}  // namespace webvane::os
