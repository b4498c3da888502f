// Whole-file locks that share a regular file as the Windows share modes do
// across processes.

#ifndef WEBVANE_PLATFORM_POSIX_FILE_LOCK_H_
#define WEBVANE_PLATFORM_POSIX_FILE_LOCK_H_

namespace webvane::os {

// Readers (F_RDLCK) share a file, a writer (F_WRLCK) holds it alone. Other
// programs lock a whole file in one of two ways that do not see each
// other, record locks and flock, so both are taken. False when another
// process holds a lock that excludes ours. A file system without locks is
// used without one.
bool LockWholeFile(int descriptor, short type);

}  // namespace webvane::os

#endif  // WEBVANE_PLATFORM_POSIX_FILE_LOCK_H_
