/*
 * Checks MakeFileName at its edges: empty and 259-byte texts pass whole, 260 bytes give 206 and an
 * embedded NUL gives 123.
 */
#include "platform/file_name.h"

#include <gtest/gtest.h>

#include <string>

namespace webvane {
namespace {

TEST(FileName, TakesNamesUpTo259BytesWholeAndRefusesTheRest) {
  struct Case {
    std::string text;
    int32_t code;
    const char* why;
  } cases[] = {
      {"", 0, "the empty name is the caller's to judge"},
      {std::string(259, 'a'), 0, "the longest name the system takes"},
      {std::string(260, 'a'), 206, "one byte more is never cut short"},
      {std::string("map\0.txt", 8), 123, "a NUL would cut the name"},
  };
  for (const Case& c : cases) {
    TFileName name;
    ASSERT_EQ(MakeFileName(c.text, &name), c.code) << c.why;
    // Only a success fills name; a refused text returns before the copy, so Text is left unset and
    // is not compared.
    if (c.code == 0) {
      EXPECT_EQ(std::string(name.Text), c.text) << c.why;
    }
  }
}

}  // namespace
}  // namespace webvane
