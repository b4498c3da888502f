// What tells one file from another on Windows: the serial number of its
// volume and its index there. Pure logic, so that the rule is tested on
// every system.

#ifndef WEBVANE_PLATFORM_WINDOWS_FILE_IDENTITY_H_
#define WEBVANE_PLATFORM_WINDOWS_FILE_IDENTITY_H_

#include <cstdint>

namespace webvane::os {

struct TFileIdentity {
  std::uint64_t Volume = 0;  // 0: a volume Wine has no name for
  std::uint64_t Index = 0;
};

// Wine gives every file on a mount that no drive letter stands for, and
// every handle made from a Unix redirection, the volume 0; the index is
// then the inode number, which each mount counts anew. Nothing else tells
// such files apart (a busy log's times and size move between two looks), so
// an equal index with either volume 0 is one file: two files of one inode
// number on two such mounts are refused as one, a refusal, never a loss.
inline bool SameFile(const TFileIdentity& a, const TFileIdentity& b) {
  return a.Index == b.Index &&
         (a.Volume == 0 || b.Volume == 0 || a.Volume == b.Volume);
}

}  // namespace webvane::os

#endif  // WEBVANE_PLATFORM_WINDOWS_FILE_IDENTITY_H_
