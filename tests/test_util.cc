/*
 * Puts the shared test helpers on the real file system: a temporary folder that is the current
 * folder while it lives, binary whole-file reads and writes, and a reader for TAB-separated
 * tables. TTempDir's destructor first returns to the folder saved at construction, then removes
 * the temporary one.
 */
#include "tests/test_util.h"

#include <fstream>
#include <iterator>
#include <random>

namespace webvane {

TTempDir::TTempDir() : PreviousFolder(std::filesystem::current_path()) {
  std::random_device random;
  std::filesystem::path base = std::filesystem::temp_directory_path();
  // create_directory returns false when the name already exists, so a clash draws a new random
  // number.
  do {
    FolderPath = base / ("webvane-test-" + std::to_string(random()));
  } while (!std::filesystem::create_directory(FolderPath));
  std::filesystem::current_path(FolderPath);
}

TTempDir::~TTempDir() {
  std::error_code ignored;
  // Leaves the folder before removing it; errors land in ignored so the destructor cannot throw.
  std::filesystem::current_path(PreviousFolder, ignored);
  // Tests take write permission away; give it back so that all goes.
  for (const auto& entry :
       std::filesystem::recursive_directory_iterator(FolderPath, ignored)) {
    std::filesystem::permissions(entry.path(),
                                 std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
  }
  std::filesystem::remove_all(FolderPath, ignored);
}

std::string FileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return "(missing)";
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteFileBytes(const std::filesystem::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::vector<std::pair<std::string, std::string>> TableRows(
    const std::filesystem::path& path) {
  std::vector<std::pair<std::string, std::string>> rows;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    std::size_t tab = line.find('\t');
    // Only the first TAB splits: "a\tb\tc" gives ("a", "b\tc").
    if (line.starts_with('#') || tab == std::string::npos) continue;
    rows.emplace_back(line.substr(0, tab), line.substr(tab + 1));
  }
  return rows;
}

}  // namespace webvane
