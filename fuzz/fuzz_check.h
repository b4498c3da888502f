// What the fuzz targets share: stopping with a message when a property
// fails, and the texts the properties are stated in.

#ifndef WEBVANE_FUZZ_FUZZ_CHECK_H_
#define WEBVANE_FUZZ_FUZZ_CHECK_H_

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace webvane::fuzz {

// libFuzzer keeps the input of an abort as a crash artifact.
[[noreturn]] inline void Fail(const char* property, std::string_view detail) {
  std::fprintf(stderr, "property failed: %s\n  detail: \"", property);
  for (unsigned char byte : detail) {
    if (byte >= 32 && byte < 127 && byte != '"' && byte != '\\') {
      std::fputc(byte, stderr);
    } else {
      std::fprintf(stderr, "\\x%02X", byte);
    }
  }
  std::fprintf(stderr, "\"\n");
  std::abort();
}

inline void Expect(bool holds, const char* property,
                   std::string_view detail = {}) {
  if (!holds) Fail(property, detail);
}

// A fresh folder for the files of one fuzz run (under TMPDIR, else /tmp),
// removed with the given files in it when the run ends.
inline std::string ScratchFolder(std::vector<std::string> file_names) {
  const char* base = std::getenv("TMPDIR");
  static std::string folder;
  folder =
      std::string(base != nullptr ? base : "/tmp") + "/webvane-fuzz-XXXXXX";
  if (mkdtemp(folder.data()) == nullptr) std::abort();
  static std::vector<std::string> paths;
  for (const std::string& name : file_names)
    paths.push_back(folder + "/" + name);
  std::atexit([] {
    for (const std::string& path : paths) std::remove(path.c_str());
    std::remove(folder.c_str());
  });
  return folder;
}

// The whole content of a file the target wrote.
inline std::string ReadWholeFile(const std::string& path) {
  std::string bytes;
  std::FILE* file = std::fopen(path.c_str(), "rb");
  Expect(file != nullptr, "the written file can be read");
  char chunk[4096];
  for (std::size_t got; (got = std::fread(chunk, 1, sizeof chunk, file)) > 0;) {
    bytes.append(chunk, got);
  }
  std::fclose(file);
  return bytes;
}

// A byte that trimming removes.
inline bool IsBlank(char c) { return static_cast<unsigned char>(c) <= 32; }

inline bool IsAsciiUpper(char c) { return c >= 'A' && c <= 'Z'; }

// The page-map columns as a reader that splits the whole line at once sees
// them: every TAB-separated piece without its blanks, empty pieces dropped,
// the first five kept, missing ones empty.
inline std::vector<std::string_view> ModelFields(std::string_view line) {
  std::vector<std::string_view> fields;
  std::size_t start = 0;
  while (fields.size() < 5 && start <= line.size()) {
    std::size_t tab = line.find('\t', start);
    std::size_t end = tab == std::string_view::npos ? line.size() : tab;
    std::string_view piece = line.substr(start, end - start);
    while (!piece.empty() && IsBlank(piece.front())) piece.remove_prefix(1);
    while (!piece.empty() && IsBlank(piece.back())) piece.remove_suffix(1);
    if (!piece.empty()) fields.push_back(piece);
    start = end + 1;
  }
  fields.resize(5);
  return fields;
}

}  // namespace webvane::fuzz

#endif  // WEBVANE_FUZZ_FUZZ_CHECK_H_
