#include "platform/posix/file_names.h"

#include <dirent.h>
#include <limits.h>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>

#include "platform/ascii_case.h"

namespace webvane::os {

namespace {

bool SameFolded(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (AsciiLowerCase(a[i]) != AsciiLowerCase(b[i])) return false;
  }
  return true;
}

bool Exists(const std::string& path) {
  struct stat info;
  return lstat(path.c_str(), &info) == 0;
}

// The folder's first entry in byte order that satisfies accept; . and ..
// count as entries.
template <class Accept>
std::optional<std::string> FirstEntry(const std::string& folder,
                                      Accept&& accept) {
  std::optional<std::string> first;
  auto offer = [&](std::string_view entry) {
    if (accept(entry) && (!first || entry < *first)) first = std::string(entry);
  };
  offer(".");
  offer("..");
  DIR* dir = opendir(folder.empty() ? "." : folder.c_str());
  if (dir == nullptr) return first;
  while (const dirent* entry = readdir(dir)) {
    std::string_view entry_name = entry->d_name;
    if (entry_name != "." && entry_name != "..") offer(entry_name);
  }
  closedir(dir);
  return first;
}

// The folder part of path with its separator ("" for the current folder).
struct TSplitName {
  std::string_view Folder;
  std::string_view Last;
};

TSplitName SplitLast(std::string_view name) {
  std::size_t slash = name.rfind('/');
  if (slash == std::string_view::npos) return {{}, name};
  return {name.substr(0, slash + 1), name.substr(slash + 1)};
}

// The real path of a folder; empty when it has none.
std::string RealFolder(const std::string& folder) {
  char path[PATH_MAX];
  return realpath(folder.empty() ? "." : folder.c_str(), path) != nullptr
             ? std::string(path)
             : std::string();
}

// The folder above path ("" above a name at the root).
std::string ParentOf(const std::string& path) {
  std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

// Whether the real folder is this process's own descriptor folder in any
// procfs, wherever it is mounted: <proc>/<pid>/fd or
// <proc>/<pid>/task/<tid>/fd, where <proc>/self or <proc>/thread-self
// leads. Told by the file system's type, not by the path.
bool IsOwnDescriptorFolder(const std::string& real_folder) {
  struct statfs system;
  if (!real_folder.ends_with("/fd") ||
      statfs(real_folder.c_str(), &system) != 0 ||
      system.f_type != PROC_SUPER_MAGIC) {
    return false;
  }
  std::string owner = ParentOf(real_folder);
  std::string root = ParentOf(owner);
  if (root.ends_with("/task")) root = ParentOf(ParentOf(root));
  return owner == RealFolder(root + "/self") ||
         owner == RealFolder(root + "/thread-self");
}

}  // namespace

TResolvedName ResolveName(std::string_view name) {
  TResolvedName resolved;
  std::size_t start = 0;
  while (start <= name.size()) {
    std::size_t slash = name.find('/', start);
    bool last = slash == std::string_view::npos;
    std::string_view component =
        name.substr(start, last ? std::string_view::npos : slash - start);
    std::string folder = resolved.Path;
    std::string spelled = folder + std::string(component);
    if (component.empty() || component == "." || component == ".." ||
        resolved.FolderMissing || Exists(spelled)) {
      resolved.Path = spelled;
    } else if (std::optional<std::string> found =
                   FirstEntry(folder, [&](std::string_view entry) {
                     return SameFolded(entry, component);
                   })) {
      resolved.Path = folder + *found;
    } else {
      resolved.Path = spelled;
      if (!last) resolved.FolderMissing = true;
    }
    if (last) break;
    resolved.Path += '/';
    start = slash + 1;
  }
  return resolved;
}

bool HasWildcard(std::string_view name) {
  return name.find_first_of("*?") != std::string_view::npos;
}

bool MatchesWildcard(std::string_view pattern, std::string_view name) {
  // Greedy matching with one point to return to: the last * seen.
  std::size_t p = 0, n = 0;
  std::size_t star = std::string_view::npos, star_n = 0;
  while (n < name.size()) {
    if (p < pattern.size() &&
        (pattern[p] == '?' ||
         AsciiLowerCase(pattern[p]) == AsciiLowerCase(name[n]))) {
      ++p;
      ++n;
    } else if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      star_n = n;
    } else if (star != std::string_view::npos) {
      p = star + 1;
      n = ++star_n;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

std::string FindFirstMatch(std::string_view name) {
  if (name.empty()) return {};
  TSplitName split = SplitLast(name);
  // Wildcards stand only in the last component, as on Windows.
  if (HasWildcard(split.Folder)) return {};
  TResolvedName folder = ResolveName(split.Folder);
  if (folder.FolderMissing) return {};
  if (!HasWildcard(split.Last)) {
    TResolvedName whole = ResolveName(name);
    return Exists(whole.Path) ? whole.Path : std::string();
  }
  std::optional<std::string> found =
      FirstEntry(folder.Path, [&](std::string_view entry) {
        return MatchesWildcard(split.Last, entry);
      });
  return found ? folder.Path + *found : std::string();
}

int OwnDescriptorNamed(const std::string& name) {
  std::string path = name;
  // As many links as the system follows in one name.
  for (int links = 0; links < 40; ++links) {
    struct stat info;
    if (lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return -1;
    TSplitName split = SplitLast(path);
    std::string folder(split.Folder);
    if (IsOwnDescriptorFolder(RealFolder(folder))) {
      // The system names each entry there by the descriptor's number alone.
      char* end = nullptr;
      std::string number(split.Last);
      long descriptor = std::strtol(number.c_str(), &end, 10);
      return *end == '\0' && descriptor >= 0 && descriptor <= INT_MAX
                 ? static_cast<int>(descriptor)
                 : -1;
    }
    char target[PATH_MAX];
    ssize_t length = readlink(path.c_str(), target, sizeof target - 1);
    if (length <= 0) return -1;
    target[length] = '\0';
    path = target[0] == '/' ? std::string(target) : folder + target;
  }
  return -1;
}

}  // namespace webvane::os
