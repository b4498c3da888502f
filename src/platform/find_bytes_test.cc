#include "platform/find_bytes.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace webvane {
namespace {

using Search = const char* (*)(const char*, const char*);

// The searches the tool makes, as built and portable, with the bytes each
// looks for.
struct TForm {
  Search search;
  std::string sought;
  const char* name;
};

const TForm Forms[] = {
    {FindFirstOf<'\t'>, "\t", "as built, TAB"},
    {FindFirstOfPortable<'\t'>, "\t", "portable, TAB"},
    {FindFirstOf<'"', '\\', '\0'>, {"\"\\\0", 3}, "as built, DOT escapes"},
    {FindFirstOfPortable<'"', '\\', '\0'>, {"\"\\\0", 3}, "portable, escapes"},
    {FindFirstOf<'\n', '\r'>, "\n\r", "as built, line ends"},
    {FindFirstOfPortable<'\n', '\r'>, "\n\r", "portable, line ends"},
};

// Bytes next to those looked for, and those the other searches look for:
// only an exact byte may count.
const std::string Neighbours = "!#[]\x01\xFF\x0b\x0e\x0c\x08\x09\x0a\x0d\"\\a";

std::string Filler(const std::string& sought, std::size_t length) {
  std::string text;
  for (std::size_t i = 0; text.size() < length; ++i) {
    char byte = Neighbours[i % Neighbours.size()];
    if (sought.find(byte) == std::string::npos) text += byte;
  }
  return text;
}

// Stretches of every length up to five steps of 16, each of the bytes
// looked for at every place, with a second one after it and the bytes
// looked for again past the stretch: the first counts, nothing outside the
// stretch does. Each stretch starts at every offset from a 16-byte
// boundary, so that a block load that takes aligned memory for granted
// finds the wrong bytes here rather than crashing elsewhere.
TEST(FindFirstOf, BothFormsFindTheFirstOfTheBytesAndNothingOutside) {
  std::string memory(16 + 80 + 3 + 16, '\0');
  char* boundary =
      memory.data() +
      (16 - reinterpret_cast<std::uintptr_t>(memory.data()) % 16) % 16;
  for (const TForm& form : Forms) {
    for (std::size_t length = 0; length <= 80; ++length) {
      std::string filler = Filler(form.sought, length);
      for (std::size_t at = 0; at <= length; ++at) {
        for (char byte : form.sought) {
          std::string text = filler;
          if (at < length) text[at] = byte;
          if (at + 1 < length) text[at + 1] = form.sought.back();
          std::string padded = text + form.sought;
          for (std::size_t offset = 0; offset < 16; ++offset) {
            char* first = boundary + offset;
            padded.copy(first, padded.size());
            EXPECT_EQ(form.search(first, first + length) - first,
                      static_cast<std::ptrdiff_t>(at))
                << form.name << ", length " << length << ", find at " << at
                << ", offset " << offset;
          }
          // The stretch alone in memory of its own: the sanitizer build
          // catches a read past it.
          std::unique_ptr<char[]> alone(new char[length]);
          text.copy(alone.get(), length);
          EXPECT_EQ(
              form.search(alone.get(), alone.get() + length) - alone.get(),
              static_cast<std::ptrdiff_t>(at))
              << form.name << ", alone, length " << length;
        }
      }
    }
  }
}

}  // namespace
}  // namespace webvane
