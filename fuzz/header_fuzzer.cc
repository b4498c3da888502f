// Tests a generated first line against the headers of both layouts. It
// must be accepted exactly when its first five non-empty columns are the
// five column names of one layout in order, in any letter case; changing
// the letter case of the line never changes the answer.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "pagemap/entry.h"
#include "pagemap/header.h"

namespace webvane::fuzz {
namespace {

bool SameLetters(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = IsAsciiUpper(a[i]) ? static_cast<char>(a[i] - 'A' + 'a') : a[i];
    char y = IsAsciiUpper(b[i]) ? static_cast<char>(b[i] - 'A' + 'a') : b[i];
    if (x != y) return false;
  }
  return true;
}

bool ModelAccepts(std::string_view line) {
  static const char* const Layouts[][5] = {
      {"OriginPage", "LinkToPage", "LinkToPageStatus", "LinkToPageTitle",
       "OriginPageDate"},
      {"OriginPage", "LinkToPage", "LinkToPageStatusCode",
       "LinkToPageStatusText", "LinkToPageTitle"}};
  std::vector<std::string_view> fields = ModelFields(line);
  for (const auto& names : Layouts) {
    bool same = true;
    for (int i = 0; i < 5; ++i) same = same && SameLetters(fields[i], names[i]);
    if (same) return true;
  }
  return false;
}

bool Accepts(std::string_view line) {
  TXENUEntry entry;
  ParseEntry(line, entry);
  return IsAcceptedHeader(entry);
}

}  // namespace
}  // namespace webvane::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  using namespace webvane::fuzz;
  std::string line(reinterpret_cast<const char*>(data), size);
  bool accepted = Accepts(line);
  Expect(accepted == ModelAccepts(line),
         "accepted exactly when the first five columns are a layout's names",
         line);

  std::string swapped = line;
  for (char& c : swapped) {
    if (IsAsciiUpper(c)) {
      c = static_cast<char>(c - 'A' + 'a');
    } else if (c >= 'a' && c <= 'z') {
      c = static_cast<char>(c - 'a' + 'A');
    }
  }
  Expect(Accepts(swapped) == accepted, "letter case never decides", line);
  return 0;
}
