// Splits a generated command line into parameters. The words must come
// from the line's own bytes, in order, without quotes; no more of them than
// the line has separators; and quoting each word and joining them gives a
// line that splits into the same words.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "platform/command_line.h"

namespace webvane::fuzz {
namespace {

bool IsSeparator(char c) { return c != '\0' && IsBlank(c); }

}  // namespace
}  // namespace webvane::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  using namespace webvane;
  using namespace webvane::fuzz;
  // The system hands the line over zero-terminated.
  std::string line(reinterpret_cast<const char*>(data), size);
  line.resize(std::string_view(line.c_str()).size());
  std::vector<std::string> words = CommandLineParameters(line.c_str());

  std::size_t separators = 0;
  for (char c : line) separators += IsSeparator(c) ? 1 : 0;
  // The program's own word comes first and is not among the words.
  Expect(words.size() <= separators,
         "no more words than the line has separators plus one", line);

  std::size_t from = 0;
  for (const std::string& word : words) {
    Expect(!word.empty(), "no word is empty", line);
    Expect(word.find('"') == std::string::npos, "no word keeps a quote", line);
    for (char c : word) {
      from = line.find(c, from);
      Expect(from != std::string::npos,
             "the words are the line's bytes, in order", line);
      ++from;
    }
  }

  std::string quoted = "webvane";
  for (const std::string& word : words) quoted += " \"" + word + "\"";
  Expect(CommandLineParameters(quoted.c_str()) == words,
         "quoted words split into the same words", line);
  return 0;
}
