#include "dot/shorten_url.h"

#include <gtest/gtest.h>

#include <string>

namespace webvane {
namespace {

using namespace std::string_view_literals;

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
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ShortenUrl(c.url, c.root), c.name) << c.why;
  }
}

TEST(WriteEscaped, EscapesQuoteBackslashAndNulAndNothingElse) {
  struct Case {
    std::string_view name, written;
    const char* why;
  } cases[] = {
      {"", "", "nothing"},
      {"a b\t\xFF'", "a b\t\xFF'", "other bytes pass unchanged"},
      {"a\"b", "a\\\"b", "a quote"},
      {"dir\\", "dir\\\\", "a backslash at the end"},
      {"\"\\\"", "\\\"\\\\\\\"", "only specials"},
      {"x\" -> \"y\"; \"z", "x\\\" -> \\\"y\\\"; \\\"z",
       "an injected statement stays inside the name"},
      {"a\0b"sv, "a\\0b", "a NUL as backslash and digit zero"},
      {"\0\\0\"\0"sv, "\\0\\\\0\\\"\\0", "NUL beside backslash and quote"},
      {"\0\0"sv, "\\0\\0", "only NULs"},
  };
  for (const Case& c : cases) {
    std::string written;
    WriteEscaped(c.name, [&](std::string_view piece) { written += piece; });
    EXPECT_EQ(written, c.written) << c.why;
  }
}

}  // namespace
}  // namespace webvane
