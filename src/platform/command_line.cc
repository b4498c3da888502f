#include "platform/command_line.h"

#include <utility>

#include "platform/os.h"

namespace webvane {

namespace {

bool IsSeparator(char c) {
  unsigned char code = static_cast<unsigned char>(c);
  return code >= 1 && code <= 32;
}

// Skips what stands before a word: separators, and any pair of double quotes
// among them.
const char* SkipToWord(const char* p) {
  for (;;) {
    while (IsSeparator(*p)) p = os::NextChar(p);
    if (p[0] != '"' || p[1] != '"') return p;
    p += 2;
  }
}

// Takes the word at p into word; gives the position after it.
const char* TakeWord(const char* p, std::string& word) {
  bool quoted = false;
  while (*p != '\0' && (quoted || !IsSeparator(*p))) {
    const char* next = os::NextChar(p);
    // A trail byte of a double-byte character is stepped over with its lead
    // byte, so it is never taken for a quote.
    if (*p == '"') {
      quoted = !quoted;
    } else {
      word.append(p, next);
    }
    p = next;
  }
  return p;
}

}  // namespace

std::vector<std::string> CommandLineParameters(const char* command_line) {
  std::vector<std::string> words;
  const char* p = command_line;
  for (;;) {
    std::string word;
    p = TakeWord(SkipToWord(p), word);
    if (word.empty()) break;
    words.push_back(std::move(word));
  }
  if (!words.empty()) words.erase(words.begin());
  return words;
}

std::vector<std::string> ParameterList() {
  os::TParameterSource source = os::ParameterSource();
  if (source.IsCommandLine) {
    return CommandLineParameters(source.CommandLine.c_str());
  }
  return std::move(source.Words);
}

}  // namespace webvane
