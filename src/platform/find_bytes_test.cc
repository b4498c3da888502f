#include "platform/find_bytes.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <string>

namespace webvane {
namespace {

// Both forms of the search, on stretches of every length up to five steps
// of 16 (two pairs and the last step) and a find at every place, with the bytes
// after the stretch holding the bytes looked for: nothing outside the stretch
// may count.
TEST(FindFirstOf, BothFormsFindTheFirstOfTheBytesAndNothingOutside) {
  using Search = const char* (*)(const char*, const char*);
  struct Form {
    Search tab, special;
    const char* name;
  } forms[] = {
      {FindFirstOf<'\t'>, FindFirstOf<'"', '\\', '\0'>, "as built"},
      {FindFirstOfPortable<'\t'>, FindFirstOfPortable<'"', '\\', '\0'>,
       "portable"},
  };
  for (const Form& form : forms) {
    for (std::size_t length = 0; length <= 80; ++length) {
      for (std::size_t at = 0; at <= length; ++at) {
        // '\t' and '"' at the find; '\\' and NUL after it, to be passed by.
        std::string text(length, 'a');
        text += "\t\"\\";
        text += '\0';
        for (char byte : {'\t', '"'}) {
          if (at < length) {
            text[at] = byte;
            if (at + 1 < length) text[at + 1] = byte == '\t' ? '\\' : '\0';
          }
          Search search = byte == '\t' ? form.tab : form.special;
          const char* first = text.data();
          EXPECT_EQ(search(first, first + length) - first,
                    static_cast<std::ptrdiff_t>(at))
              << form.name << ", length " << length << ", find at " << at;
          // The stretch alone in memory of its own: the sanitizer build
          // catches a read past it.
          std::unique_ptr<char[]> alone(new char[length]);
          text.copy(alone.get(), length);
          EXPECT_EQ(search(alone.get(), alone.get() + length) - alone.get(),
                    static_cast<std::ptrdiff_t>(at))
              << form.name << ", alone, length " << length;
          text.replace(0, length, length, 'a');
        }
      }
    }
  }
}

// Both forms of the 16-byte look, on blocks holding the bytes looked for at
// every place, alone and together with the others; for the bytes a DOT
// name escapes and for the line ends.
TEST(Matches, BothFormsSetTheBitOfEveryByteLookedFor) {
  using Look = unsigned (*)(const char*);
  struct Form {
    Look look;
    std::string sought;
    const char* name;
  } forms[] = {
      {find_bytes::Matches<'"', '\\', '\0'>, {"\"\\\0", 3}, "as built"},
      {find_bytes::MatchesPortable<'"', '\\', '\0'>, {"\"\\\0", 3}, "portable"},
      {find_bytes::Matches<'\n', '\r'>, "\n\r", "as built, line ends"},
      {find_bytes::MatchesPortable<'\n', '\r'>, "\n\r", "portable, line ends"},
  };
  for (const Form& form : forms) {
    EXPECT_EQ(form.look("abcdefghijklmnop"), 0u) << form.name;
    for (unsigned at = 0; at < 16; ++at) {
      for (char byte : {'"', '\\', '\0', '\n', '\r', '\xA2', '#', '\x0b'}) {
        // The neighbour bytes lie next to the ones looked for ('!', '#',
        // '[', ']', '\x01', '\xFF', '\t', '\x0e'): only an exact byte may
        // count.
        std::string block = "!#[]\x01\xFF\t\x0e!#[]\x01\xFF\t\x0e";
        block[at] = byte;
        bool sought = form.sought.find(byte) != std::string::npos;
        EXPECT_EQ(form.look(block.data()), sought ? 1u << at : 0u)
            << form.name << ", byte " << int(byte) << " at " << at;
      }
    }
    std::string all;
    while (all.size() < 16) all += form.sought;
    EXPECT_EQ(form.look(all.data()), 0xFFFFu) << form.name;
  }
}

}  // namespace
}  // namespace webvane
