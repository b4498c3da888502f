/*
 * Tests root taking on tables of inputs, each with the reason it shows, and on small page maps
 * whose first line is a header.
 */
#include "draw/root_url.h"

#include <gtest/gtest.h>

namespace webvane {
namespace {

TEST(RootUrl, TakesSchemeHostAndPortOfAUrl) {
  struct {
    std::string_view url;
    std::string root;
    const char* reason;
  } cases[] = {
      {"https://www.example.com/a/b.html", "https://www.example.com/",
       "the path goes"},
      {"HTTP://Example.COM:8080/x", "http://example.com:8080/",
       "lower-cased, the port kept"},
      {"http://example.com", "http://example.com/", "the final / added"},
      {"http://example.com?q=1", "http://example.com/", "a query goes"},
      {"  http://a.b/  ", "http://a.b/", "blanks around"},
      {"file:///C:/site/index.html", "file:///", "a file URL has no host"},
      {"www.example.com/", "", "no scheme"},
      {"://x/", "", "an empty scheme"},
      {"a b://x/", "", "a blank in the scheme"},
      {"", "", "nothing"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SiteRoot(c.url), c.root) << c.reason;
  }
}

TEST(RootUrl, FirstPageIsTheFirstOriginBelowTheHeader) {
  // The header "H" and the empty line are passed over; the third line gives the first origin.
  EXPECT_EQ(FirstPage({"H", "", " \thttp://a/x\thttp://a/y", "http://b/"}),
            "http://a/x");
  // A map of a header alone has no first page.
  EXPECT_EQ(FirstPage({"OriginPage\tLinkToPage"}), "");
  EXPECT_EQ(FirstPage({}), "");
}

TEST(RootUrl, CutsWhenARootBeginsAnOriginOrATarget) {
  std::vector<std::string> lines = {"H", "https://a.org/\thttps://a.org/x",
                                    "https://a.org/x\thttp://other/"};
  struct {
    std::string_view root;
    bool cuts;
    const char* reason;
  } cases[] = {
      {"https://a.org/", true, "the page map's own root"},
      {"http://a.org/", false, "http for https"},
      {"https://www.a.org/", false, "www. added"},
      {"https://a.org", true, "no final /: still a prefix"},
      {"http://other/", true, "only a target begins with it"},
      {"", false, "an empty root cuts nothing"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RootCutsAnyUrl(lines, c.root), c.cuts) << c.reason;
  }
  EXPECT_FALSE(RootCutsAnyUrl({"https://a.org/\tx"}, "https://a.org/"))
      << "the header is no data line";
  // Blanks go and A to Z is lower-cased, leaving the rest as it stands.
  EXPECT_EQ(RootAsWebvaneTakesIt("  HTTPS://A.org/ "), "https://a.org/");
}

}  // namespace
}  // namespace webvane
