// Names looked up as the Windows file system does, on a file system that
// tells letter cases apart: a component that does not exist as spelled
// means the folder's entry that equals it under ASCII case folding.

#ifndef WEBVANE_PLATFORM_POSIX_FILE_NAMES_H_
#define WEBVANE_PLATFORM_POSIX_FILE_NAMES_H_

#include <string>
#include <string_view>

namespace webvane::os {

struct TResolvedName {
  std::string Path;            // the name with every found component
  bool FolderMissing = false;  // a folder of the path exists in no spelling
};

// Each component that exists as spelled stays; otherwise the entry equal
// to it under ASCII case folding takes its place (the first in byte order).
// A last component found in no spelling stays as spelled, to be created.
TResolvedName ResolveName(std::string_view name);

bool HasWildcard(std::string_view name);

// Whether name matches pattern, * and ? as wildcards, letters compared
// under ASCII case folding.
bool MatchesWildcard(std::string_view pattern, std::string_view name);

// The existence test's search: the path of the first entry in byte order
// that the name finds, with * and ? in its last component as wildcards. A
// folder's entries include . and .., as on Windows. Empty when none.
std::string FindFirstMatch(std::string_view name);

// The descriptor of this very process that the name stands for, followed
// link by link as the system follows it to an entry of the process's own
// descriptor folder in any procfs (/proc/self/fd, where /dev/fd and
// /dev/stdin, /dev/stdout and /dev/stderr lead); -1 when it leads
// elsewhere.
int OwnDescriptorNamed(const std::string& name);

}  // namespace webvane::os

#endif  // WEBVANE_PLATFORM_POSIX_FILE_NAMES_H_
