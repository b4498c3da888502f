/*
 * Tests how a status is sorted into a kind, and how ReadLinkStatuses pairs each link of a small
 * graph with the page-map line at the same position below the header.
 */
#include "draw/link_status.h"

#include <gtest/gtest.h>

namespace webvane {
namespace {

// A code counts only as a first word of at most four digits, ended by the status's end or by a
// byte up to 32, such as the TAB in "302\tFound". So "0200" reads as 200 and is ok. "2000" has
// four digits but is out of range. "12007" and the twenty-digit status are too long. "200x" has no
// word end.
TEST(LinkStatus, OkRedirectAndBrokenByPhraseOrCode) {
  struct {
    std::string_view status;
    TLinkKind kind;
  } cases[] = {
      {"ok", TLinkKind::Ok},
      {" OK ", TLinkKind::Ok},
      {"200", TLinkKind::Ok},
      {"200 OK", TLinkKind::Ok},
      {"299 whatever", TLinkKind::Ok},
      {"199", TLinkKind::Broken},
      {"300", TLinkKind::Redirect},
      {"301 Moved Permanently", TLinkKind::Redirect},
      {"302\tFound", TLinkKind::Redirect},
      {"399", TLinkKind::Redirect},
      {"400", TLinkKind::Broken},
      {"404 not found", TLinkKind::Broken},
      {"0 no such host", TLinkKind::Broken},
      {"12007 no such host", TLinkKind::Broken},
      {"0200", TLinkKind::Ok},
      {"2000", TLinkKind::Broken},
      {"200x", TLinkKind::Broken},
      {"99999999999999999999", TLinkKind::Broken},
      {"okay", TLinkKind::Broken},
      {"not found", TLinkKind::Broken},
      {"", TLinkKind::Broken},
      {"Home page", TLinkKind::Broken},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(KindOfStatus(c.status), c.kind) << c.status;
  }
}

TSiteGraph GraphFor(std::vector<std::string> names,
                    std::vector<TSiteGraph::TLink> links) {
  TSiteGraph graph;
  graph.Names = std::move(names);
  graph.Links = std::move(links);
  return graph;
}

// at() throws on an index past Statuses, so a wrong index fails the test instead of reading past
// the list.
std::vector<std::string> StatusesOfLinks(const TSiteGraph& graph) {
  std::vector<std::string> statuses;
  for (const TSiteGraph::TLink& link : graph.Links) {
    statuses.push_back(graph.Statuses.at(link.Status));
  }
  return statuses;
}

TEST(LinkStatus, EachLinkTakesTheStatusOfItsLineEachStatusListedOnce) {
  // Link {3,3} joins the empty page to the empty line, because an empty name matches only an empty
  // field. The blank at the end of "not found " is trimmed, so the third link shares index 1 with
  // the second. Statuses keeps each status once, in the order it first appears.
  TSiteGraph graph = GraphFor({"https://x.org/", "a", "b", ""},
                              {{0, 1}, {0, 2}, {1, 2}, {3, 3}, {1, 0}});
  ASSERT_TRUE(ReadLinkStatuses(
      {"OriginPage\tLinkToPage\tLinkToPageStatus\tLinkToPageTitle\t"
       "OriginPageDate",
       "https://x.org/\thttps://x.org/a\tok\tA\t2026-01-01",
       "https://x.org/\thttps://x.org/b\tnot found \tB",
       "https://x.org/a\thttps://x.org/b\tnot found", "",
       // An empty status column: the title moves into its place.
       "https://x.org/a\t https://x.org/ \t\tHome\t2026-01-01"},
      &graph));
  EXPECT_EQ(graph.Statuses,
            (std::vector<std::string>{"ok", "not found", "", "Home"}));
  EXPECT_EQ(
      StatusesOfLinks(graph),
      (std::vector<std::string>{"ok", "not found", "not found", "", "Home"}));
}

TEST(LinkStatus, TheLaterLayoutsCodeAndTextAreOneStatus) {
  // The header is matched in any letter case. Its third column, LinkToPageStatusCode, makes this
  // the later layout, whose status is the code, one space, then the following text.
  TSiteGraph graph =
      GraphFor({"https://x.org/", "a", "b", "c"}, {{0, 1}, {0, 2}, {0, 3}});
  ASSERT_TRUE(ReadLinkStatuses(
      {"originpage\tLINKTOPAGE\tLinkToPageStatusCode\tLinkToPageStatusText\t"
       "LinkToPageTitle",
       "https://x.org/\ta\t200\tOK\tA", "https://x.org/\tb\t301\tMoved\tB",
       // No text: the title takes its place, as webvane reads it.
       "https://x.org/\tc\t404\t\tC"},
      &graph));
  EXPECT_EQ(StatusesOfLinks(graph),
            (std::vector<std::string>{"200 OK", "301 Moved", "404 C"}));
}

TEST(LinkStatus, LinesThatAreNotTheDotFilesLeaveNoStatus) {
  const std::string header =
      "OriginPage\tLinkToPage\tLinkToPageStatus\tLinkToPageTitle\t"
      "OriginPageDate";
  struct {
    std::vector<std::string> lines;
    const char* why;
  } cases[] = {
      {{header, "https://x.org/\thttps://x.org/a\tok"}, "a line fewer"},
      {{header, "https://x.org/\thttps://x.org/a\tok",
        "https://x.org/\thttps://x.org/b\tok", "https://x.org/\tc\tok"},
       "a line more"},
      {{header, "https://x.org/\thttps://x.org/a\tok",
        "https://x.org/\thttps://x.org/c\tok"},
       "another target"},
      {{header, "https://x.org/\thttps://x.org/a\tok", "\thttps://x.org/b"},
       "an empty origin for a page"},
      {{}, "no line at all"},
  };
  for (const auto& c : cases) {
    TSiteGraph graph =
        GraphFor({"https://x.org/", "a", "b"}, {{0, 1, 7}, {0, 2, 7}});
    EXPECT_FALSE(ReadLinkStatuses(c.lines, &graph)) << c.why;
    EXPECT_TRUE(graph.Statuses.empty()) << c.why;
    EXPECT_EQ(graph.Links[0].Status, 0u) << c.why;
  }
}

}  // namespace
}  // namespace webvane
