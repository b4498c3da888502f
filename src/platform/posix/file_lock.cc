/*
 * Takes a whole-file record lock and then a flock on the same descriptor, refusing when another
 * process holds either.
 */
#include "platform/posix/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>

#include <cerrno>

namespace webvane::os {

bool LockWholeFile(int descriptor, short type) {
  struct flock lock = {};
  lock.l_type = type;
  lock.l_whence = SEEK_SET;
  while (fcntl(descriptor, F_OFD_SETLK, &lock) != 0) {
    if (errno == EINTR) continue;
    if (errno == EAGAIN || errno == EACCES) return false;
    break;
  }
  int operation = (type == F_RDLCK ? LOCK_SH : LOCK_EX) | LOCK_NB;
  while (flock(descriptor, operation) != 0) {
    if (errno == EINTR) continue;
    // Only EWOULDBLOCK means refused; any other flock error counts as a file system without locks.
    return errno != EWOULDBLOCK;
  }
  return true;
}

}  // namespace webvane::os
