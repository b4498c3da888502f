/*
 * Checks the page HtmlMap builds in two ways: it cuts the JSON out of the data element and
 * compares it whole, and it searches the page for its policy rules and closing tags.
 * fake::HtmlMapBundled is shared by every test, so each test sets it itself rather than relying on
 * another test. With the flag set, the expected page shows the fake's script as run(), its style
 * as body{margin:0}, and their hashes as 'sha256-script' and 'sha256-style'.
 */
#include "draw/html_map.h"

#include <gtest/gtest.h>

#include "tests/fake_html_map_script.h"

namespace webvane {
namespace {

const char DataStart[] =
    "<script type=\"application/json\" id=\"webvane-site\">";

// The text of the page's data element.
std::string DataOf(const std::string& page) {
  std::size_t start = page.find(DataStart);
  if (start == std::string::npos) return "(no data)";
  // sizeof counts the array's closing NUL, so one less steps just past the start tag. When no
  // </script> follows, find gives npos and substr keeps the rest of the page.
  start += sizeof DataStart - 1;
  return page.substr(start, page.find("</script>", start) - start);
}

// Page 0 links to every other page, so with the two names each case below uses, the links are
// always [[0,1]].
TSiteGraph GraphOf(std::vector<std::string> names) {
  TSiteGraph graph;
  graph.Names = std::move(names);
  for (uint32_t i = 1; i < graph.Names.size(); ++i) {
    graph.Links.push_back({0, i});
  }
  return graph;
}

// A % opens a pair only when two hex digits follow it inside the name. In "100%-sure/%2" the first
// % is followed by a dash and the last has no room for two digits, so there is no decoded field.
// "%3Cb%3E%00" does decode, and its < and > are then escaped like any name's.
TEST(HtmlMap, EachNameReachesThePageAsJsonDataThatNoMarkupCanEnd) {
  fake::HtmlMapBundled = true;
  struct {
    std::string raw;
    TNameEncoding encoding;
    std::string entry;
  } cases[] = {
      {"blog/", TNameEncoding::Utf8, R"({"name":"blog/"})"},
      {"</script><script>alert(1)</script>", TNameEncoding::Utf8,
       R"({"name":"\u003c/script\u003e\u003cscript\u003ealert(1)\u003c/script\u003e"})"},
      {"<!--<img src=x onerror=alert(1)>", TNameEncoding::Utf8,
       R"({"name":"\u003c!--\u003cimg src=x onerror=alert(1)\u003e"})"},
      {"a\" onmouseover=\"x\\y&amp;", TNameEncoding::Utf8,
       R"({"name":"a\" onmouseover=\"x\\y\u0026amp;"})"},
      // Control bytes as their pictures, as in the drawing; U+2028 and
      // U+2029 escaped for JavaScript's older parsers.
      {std::string("nul\0soh\x01", 8), TNameEncoding::Utf8,
       "{\"name\":\"nul\xE2\x90\x80soh\xE2\x90\x81\"}"},
      {"line\xE2\x80\xA8para\xE2\x80\xA9", TNameEncoding::Utf8,
       R"({"name":"line\u2028para\u2029"})"},
      {"gr\xFC\xDF"
       "e/preis-\x80",
       TNameEncoding::Windows1252,
       "{\"name\":\"gr\xC3\xBC\xC3\x9F"
       "e/preis-\xE2\x82\xAC\"}"},
      // A percent-encoded name: decoded by the same rule, and as written.
      {"%C3%BCber-uns/", TNameEncoding::Utf8,
       "{\"name\":\"%C3%BCber-uns/\",\"decoded\":\"\xC3\xBC"
       "ber-uns/\"}"},
      {"gr%FC%DFe/", TNameEncoding::Utf8,
       "{\"name\":\"gr%FC%DFe/\",\"decoded\":\"gr\xC3\xBC\xC3\x9F"
       "e/\"}"},
      {"%3Cb%3E%00", TNameEncoding::Utf8,
       "{\"name\":\"%3Cb%3E%00\",\"decoded\":\"\\u003cb\\u003e\xE2\x90\x80\"}"},
      {"100%-sure/%2", TNameEncoding::Utf8, R"({"name":"100%-sure/%2"})"},
      {"a%2Fb", TNameEncoding::Utf8, R"({"name":"a%2Fb","decoded":"a/b"})"},
  };
  for (const auto& c : cases) {
    std::string page = HtmlMap(GraphOf({"https://x.org/", c.raw}), c.encoding,
                               "https://x.org/");
    std::string expected = R"({"root":"https://x.org/","pages":[)"
                           R"({"name":"https://x.org/"},)" +
                           c.entry + R"(],"links":[[0,1]]})";
    EXPECT_EQ(DataOf(page), expected) << c.raw;
  }
}

TEST(HtmlMap, AnEmptyNameKeepsItsPlaceAsNoPage) {
  fake::HtmlMapBundled = true;
  // Page 1 is empty, so it is written as null. The link [0,1] to it and the added self-link [2,2]
  // still keep the graph's own numbers.
  TSiteGraph graph = GraphOf({"https://x.org/", "", "a"});
  graph.Links.push_back({2, 2});
  EXPECT_EQ(DataOf(HtmlMap(graph, TNameEncoding::Utf8, "https://x.org/")),
            R"({"root":"https://x.org/","pages":[{"name":"https://x.org/"},)"
            R"(null,{"name":"a"}],"links":[[0,1],[0,2],[2,2]]})");
}

TEST(HtmlMap, ThePageAllowsOnlyItsOwnScriptAndStyleAndNoConnection) {
  fake::HtmlMapBundled = true;
  std::string page = HtmlMap(GraphOf({"https://x.org/", "</script>"}),
                             TNameEncoding::Utf8, "https://x.org/");
  std::size_t policy = page.find("http-equiv=\"Content-Security-Policy\"");
  ASSERT_NE(policy, std::string::npos);
  EXPECT_LT(policy, page.find("<style>"))
      << "the policy precedes what it rules";
  for (const char* rule :
       {"default-src 'none'", "script-src 'sha256-script' 'wasm-unsafe-eval';",
        "style-src 'sha256-style';", "connect-src 'none'", "base-uri 'none'",
        "form-action 'none'"}) {
    EXPECT_NE(page.find(rule), std::string::npos) << rule;
  }
  EXPECT_EQ(page.find("unsafe-inline"), std::string::npos);
  EXPECT_NE(page.find("<style>body{margin:0}</style>"), std::string::npos);
  EXPECT_TRUE(page.ends_with("<script>run();</script>\n</body>\n</html>\n"))
      << page;
  // The data element and the script close once each: no name ends one.
  std::size_t closings = 0;
  // Searching again from at + 1 counts each closing tag once. The name "</script>" would make a
  // third closing if it reached the page unescaped.
  for (std::size_t at = page.find("</script>"); at != std::string::npos;
       at = page.find("</script>", at + 1)) {
    ++closings;
  }
  EXPECT_EQ(closings, 2u);
}

// HtmlMapAvailable only tests whether HtmlMapScript is empty, so turning the flag off has to make
// the fake's script empty.
TEST(HtmlMap, IsAvailableOnlyInABuildThatBundledItsScript) {
  fake::HtmlMapBundled = false;
  EXPECT_FALSE(HtmlMapAvailable());
  fake::HtmlMapBundled = true;
  EXPECT_TRUE(HtmlMapAvailable());
}

}  // namespace
}  // namespace webvane
