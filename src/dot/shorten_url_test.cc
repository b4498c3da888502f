#include "dot/shorten_url.h"

#include <gtest/gtest.h>

#include <string>

namespace webvane {
namespace {

TEST(ShortenUrl, CutsTheRootOnlyAtTheStartAndKeepsAUrlThatIsTheRoot) {
  struct Case {
    std::string_view url, root, name;
    const char* why;
  } cases[] = {
      {"a/b", "a/", "b", "the root and its slash go"},
      {"a/b", "a", "/b", "a root without slash leaves it"},
      {"a", "a/", "a", "the root without its slash is not cut"},
      {" a/ ", "a/", "a/", "a URL that is the root keeps its text"},
      {"a/\t\x01", "a/", "a/", "the root followed by blanks only"},
      {"a/   b", "a/", "b", "blanks after the root go"},
      {"a/\xA0"
       "b",
       "a/",
       "\xA0"
       "b",
       "160 after the root stays"},
      {" x y ", "", "x y", "an empty root cuts nothing"},
      {"http://X.org/p", "http://x.org/", "http://X.org/p",
       "letter case counts"},
      {"b/a/c", "a/", "b/a/c", "the root inside the URL"},
      {"ab", "abc", "ab", "a root longer than the URL"},
      {"", "a/", "", "an empty field"},
      {"https://www.example.org/a", "https://www.example.org/", "a",
       "a root of a site"},
      {"https://www.examplE.org/a", "https://www.example.org/",
       "https://www.examplE.org/a", "a difference in the middle of the root"},
      {"https://www.example.orG/a", "https://www.example.org/",
       "https://www.example.orG/a", "a difference in the root's last bytes"},
      {"0123456789abcdef/x", "0123456789abcdef", "/x", "a root of 16 bytes"},
      {"X123456789abcdef/x", "0123456789abcdef", "X123456789abcdef/x",
       "a root of 16 bytes, differing in its first"},
      {"0123456789abcdeX/x", "0123456789abcdef", "0123456789abcdeX/x",
       "a root of 16 bytes, differing in its last"},
      {"012345678/x", "012345678", "/x", "a root of 9 bytes"},
      {"X12345678/x", "012345678", "X12345678/x",
       "a root of 9 bytes, differing in its first"},
      {"012345679/x", "012345678", "012345679/x",
       "a root of 9 bytes, differing in its last"},
      {"0123456789abcde/x", "0123456789abcde", "/x", "a root of 15 bytes"},
      {"X123456789abcde/x", "0123456789abcde", "X123456789abcde/x",
       "a root of 15 bytes, differing in its first"},
      {"0123456789abcdX/x", "0123456789abcde", "0123456789abcdX/x",
       "a root of 15 bytes, differing in its last"},
      {"01234567/x", "01234567", "/x", "a root of 8 bytes"},
      {"0123456789abcdefg/x", "0123456789abcdefg", "/x", "a root of 17 bytes"},
      {"X123456789abcdefg/x", "0123456789abcdefg", "X123456789abcdefg/x",
       "a root of 17 bytes, differing in its first"},
      {"01234567X9abcdefg/x", "0123456789abcdefg", "01234567X9abcdefg/x",
       "a root of 17 bytes, differing in its middle"},
      {"0123456789abcdefX/x", "0123456789abcdefg", "0123456789abcdefX/x",
       "a root of 17 bytes, differing in its last"},
      {"0123456789abcdefghijKlmnopqrstuvw/x",
       "0123456789abcdefghijklmnopqrstuvw",
       "0123456789abcdefghijKlmnopqrstuvw/x",
       "a root of 33 bytes, differing in its middle"},
      {"0123456789abcdefghijklmnopqrstuvw/x",
       "0123456789abcdefghijklmnopqrstuvw", "/x", "a root of 33 bytes"},
      {"0123457/x", "0123456", "0123457/x",
       "a root of 7 bytes, differing in its last"},
      {"https://a.org/ \t\x01 b  ", "https://a.org/", "b",
       "blanks after the root and at the end go"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ShortenUrl(c.url, c.root), c.name) << c.why;
  }
}

}  // namespace
}  // namespace webvane
