/*
 * Checks ShortenUrl against a table of URL, root and expected name. Each case carries the reason
 * that is printed when it fails. The cases fix where the root is cut, which blanks after it go,
 * that letter case counts, and that a difference in the root's first, middle or last bytes keeps
 * the whole URL.
 */
#include "dot/shorten_url.h"

#include <gtest/gtest.h>

#include <string>

namespace webvane {
namespace {

TEST(ShortenUrl, CutsTheRootOnlyAtTheStartAndKeepsAUrlThatIsTheRoot) {
  // Two worked cases. With " a/ " and root "a/", trimming gives "a/", which begins with the root,
  // and nothing is left after it, so the root itself comes back. With "a/b" and root "a", the
  // slash is no blank and stays, which gives "/b".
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
      {"X12345678/x", "012345678", "X12345678/x",
       "a difference in the root's first byte"},
      {"0123457/x", "0123456", "0123457/x",
       "a difference in the root's last byte"},
      {"https://a.org/ \t\x01 b  ", "https://a.org/", "b",
       "blanks after the root and at the end go"},
  };
  for (const Case& c : cases) {
    // The reason names the failing case, since every case runs in the one test.
    EXPECT_EQ(ShortenUrl(c.url, c.root), c.name) << c.why;
  }
}

}  // namespace
}  // namespace webvane
