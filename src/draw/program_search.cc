/*
 * Builds the lists of folders to search and looks in them, in order, for a program file. Each
 * folder passes through InFolder, so a path is simply folder, then name, then the system's program
 * suffix. Relative and empty entries are dropped before any search.
 */
#include "draw/program_search.h"

#include <string_view>

#include "platform/draw_os.h"

namespace webvane {

namespace {

std::string InFolder(std::string_view folder) {
  std::string ended(folder);
  // Adds the first separator when the last byte is not one: "/usr/bin" gets one, while
  // "/usr/local/bin/" ends in one and stays as it is. An empty folder finds none, npos + 1 is 0,
  // and gets nothing added.
  if (ended.find_last_of(os::PathSeparators) + 1 != ended.size()) {
    ended.push_back(os::PathSeparators[0]);
  }
  return ended;
}

std::string FirstFound(const std::vector<std::string>& folders,
                       std::string_view program) {
  for (const std::string& folder : folders) {
    std::string path = folder + std::string(program) + os::ProgramSuffix;
    // Only a file counts, so a folder named like the program is passed over.
    if (os::PathKind(path) == os::TPathKind::File) return path;
  }
  return {};
}

}  // namespace

std::vector<std::string> PathFolders() {
  std::vector<std::string> folders;
  const std::string path = os::EnvironmentVariable("PATH");
  std::string_view rest = path;
  while (!rest.empty()) {
    std::size_t end = rest.find(os::PathListSeparator);
    std::string_view entry = rest.substr(0, end);
    // A trailing separator leaves rest empty and ends the loop; an empty entry between two
    // separators is skipped below.
    rest = end == std::string_view::npos ? std::string_view{}
                                         : rest.substr(end + 1);
    if (entry.size() >= 2 && entry.front() == '"' && entry.back() == '"') {
      entry = entry.substr(1, entry.size() - 2);
    }
    if (!entry.empty() && os::IsAbsolutePath(entry)) {
      folders.push_back(InFolder(entry));
    }
  }
  return folders;
}

std::string FindWebvane() {
  std::string own_folder = os::ProgramFolder();
  // An unknown folder of its own is no reason to look in the current one.
  if (!own_folder.empty() && os::IsAbsolutePath(own_folder)) {
    std::string own = FirstFound({InFolder(own_folder)}, "webvane");
    if (!own.empty()) return own;
  }
  return FirstFound(PathFolders(), "webvane");
}

std::vector<std::string> GraphvizSearchFolders() {
  std::vector<std::string> folders = PathFolders();
  for (const std::string& folder : os::GraphvizFolders()) {
    if (os::IsAbsolutePath(folder)) folders.push_back(InFolder(folder));
  }
  return folders;
}

std::string FindGraphviz() {
  return FirstFound(GraphvizSearchFolders(), "dot");
}

}  // namespace webvane
