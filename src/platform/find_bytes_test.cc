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

// Both forms of the 16-byte comparison mark exactly the bytes looked for,
// at every place, bytes above 127 and the neighbours of the bytes looked
// for among the others.
TEST(FindFirstOf, BothFormsOfTheComparisonMarkTheSameBytes) {
  using Compare = unsigned (*)(const char*);
  struct Form {
    Compare compare;
    const char* name;
  } forms[] = {{find_bytes::Matches<'\n', '\r'>, "as built"},
               {find_bytes::MatchesPortable<'\n', '\r'>, "portable"}};
  const char others[] = {'\t', '\x0b', '\x0c', '\x0e',
                         '\0', '\x8a', '\x8d', 'a'};
  for (const Form& form : forms) {
    for (unsigned at = 0; at < 16; ++at) {
      for (char byte : {'\n', '\r'}) {
        std::string text(16, '\0');
        for (unsigned i = 0; i < 16; ++i) text[i] = others[i % sizeof others];
        text[at] = byte;
        text[15 - at] = '\r';
        unsigned expected = (1u << at) | (1u << (15 - at));
        EXPECT_EQ(form.compare(text.data()), expected)
            << form.name << ", " << int{byte} << " at " << at;
      }
    }
  }
}

}  // namespace
}  // namespace webvane
