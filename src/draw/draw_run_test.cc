/*
 * Tests RunDraw end to end against a shared fake operating system, by argument words in and exit
 * status, recorded runs, files and written sentences out. SetUpSystem must come first in every
 * test, since the fake system and TreeGiven are globals that keep whatever the previous test left.
 * FakeWebvane turns the page map into edges the way the drawing side reads them, and FakeDot saves
 * the tree file it is handed in TreeGiven, so a test can inspect the tree RunDraw built for
 * GraphViz. Most tests loop over a case table, resetting the system and changing one thing per
 * case before the run.
 */
#include "draw/draw_run.h"

#include <gtest/gtest.h>

#include <functional>

#include "draw/draw_status.h"
#include "pagemap/entry.h"
#include "tests/fake_draw_os.h"
#include "tests/fake_html_map_script.h"

namespace webvane {
namespace {

using fake::TFakeDrawOs;
using fake::TProgramCall;
using TKind = os::TProgramEnd::TKind;

// The page map's folder and lower-cased base name place and name every output: /site/mysite.dot,
// .svg, .log and .html in the tests below.
constexpr char PageMap[] = "/site/MySite.txt";
constexpr char Webvane[] = "/opt/webvane/webvane";
constexpr char Dot[] = "/usr/bin/dot";

// The five tab-separated columns ending in CRLF; the failure cases show that other first lines are
// refused as the wrong export.
const std::string Header =
    "OriginPage\tLinkToPage\tLinkToPageStatus\tLinkToPageTitle\t"
    "OriginPageDate\r\n";

// One page map row: origin, target, then a fixed status "ok", title and date, so every link's
// status text is "ok".
std::string Line(std::string_view origin, std::string_view target) {
  return std::string(origin) + "\t" + std::string(target) + "\tok\tT\td\r\n";
}

// Four links among four pages. blog/a is linked from shop/ before blog/, which lets the first test
// check that a page's tree parent follows its path rather than its first link.
const std::string Site = Header +
                         Line("https://x.org/", "https://x.org/blog/") +
                         Line("https://x.org/", "https://x.org/shop/") +
                         Line("https://x.org/shop/", "https://x.org/blog/a") +
                         Line("https://x.org/blog/", "https://x.org/blog/a");

// webvane as far as the drawing program sees it: the page map's lines as
// edges, the root cut off the front, escapes for quote and backslash.
os::TProgramEnd FakeWebvane(TFakeDrawOs& system, const TProgramCall& call,
                            std::string&) {
  // Arguments are read against WorkingFolder, so this fake only finds its files when RunDraw
  // passes bare names and a working folder, as the first test checks.
  const std::string& folder = call.WorkingFolder;
  // Arguments are the page map's name, the DOT file to write, and the root URL.
  std::string bytes = system.Files.at(folder + call.Arguments[0]);
  std::string root = call.Arguments[2];
  auto name = [&](std::string url) {
    if (url.starts_with(root) && url != root) url = url.substr(root.size());
    std::string quoted;
    for (char c : url) {
      // Quotes and backslashes get a backslash so each name stays one DOT string; the UTF-8 test
      // expects a\"b in a label for this reason.
      if (c == '"' || c == '\\') quoted.push_back('\\');
      quoted.push_back(c);
    }
    return quoted;
  };
  std::string dot = "digraph G\r\n{\r\n";
  // Starts after the header, the text up to the first newline.
  std::size_t at = bytes.find('\n') + 1;
  while (at < bytes.size()) {
    std::size_t end = bytes.find('\n', at);
    std::string_view rest = std::string_view(bytes).substr(at, end - at);
    // Only the first two fields, origin and target, become the edge; status, title and date are
    // not in the DOT file.
    std::string origin(TakeField(rest));
    std::string target(TakeField(rest));
    // One edge per row, duplicates included, with CRLF line ends like the "digraph G\r\n" start
    // the first test checks.
    dot += "  \"" + name(origin) + "\" -> \"" + name(target) + "\";\r\n";
    at = end + 1;
  }
  // Written under the name RunDraw gave, a .part name in the first test, so moving it into place
  // is left to RunDraw.
  system.Files[folder + call.Arguments[1]] = dot + "}\r\n";
  // A default end, which the tests treat as a normal success.
  return {};
}

// GraphViz's dot: "-Tsvg", "-oOUT", TREE. Keeps the tree it was given.
std::string TreeGiven;
os::TProgramEnd FakeDot(TFakeDrawOs& system, const TProgramCall& call,
                        std::string&) {
  std::string tree = call.Arguments[2];
  // RunDraw puts "./" before a tree name that begins with a dash, as the dash test shows; dropping
  // it here finds the same file.
  if (tree.starts_with("./")) tree.erase(0, 2);
  TreeGiven = system.Files.at(call.WorkingFolder + tree);
  // substr(2) drops the "-o"; the picture wraps the tree, so it is never empty and differs with
  // its input.
  system.Files[call.WorkingFolder + call.Arguments[1].substr(2)] =
      "<svg>" + TreeGiven + "</svg>\n";
  return {};
}

os::TProgramEnd Exits(uint32_t code) { return {TKind::Exited, code}; }

// A fresh system where both programs exist as files and run as the fakes above, PATH names dot's
// folder, and the build has the HTML map's scripts. Erasing a program's file or clearing
// HtmlMapBundled removes that part.
void SetUpSystem() {
  fake::ResetDrawSystem();
  TFakeDrawOs& system = fake::DrawSystem();
  system.Environment["PATH"] = "/usr/bin";
  system.Files[PageMap] = Site;
  system.Files[Webvane] = "";
  system.Files[Dot] = "";
  system.Programs[Webvane] = FakeWebvane;
  system.Programs[Dot] = FakeDot;
  TreeGiven.clear();
  fake::HtmlMapBundled = true;
}

bool Has(const std::string& path) {
  return fake::DrawSystem().Files.contains(path);
}

TEST(DrawRun, DrawsThePageMapBesideItAndLeavesNoTemporaryFile) {
  SetUpSystem();
  EXPECT_EQ(RunDraw({PageMap}), Drawn) << fake::DrawSystem().Error;
  TFakeDrawOs& system = fake::DrawSystem();
  // Exactly two runs: webvane, then dot.
  ASSERT_EQ(system.Runs.size(), 2u);
  EXPECT_EQ(system.Runs[0].Program, Webvane);
  // Bare names relative to the working folder, and a root taken from the first page since none was
  // given.
  EXPECT_EQ(system.Runs[0].Arguments,
            (std::vector<std::string>{"MySite.txt", "mysite.dot.part",
                                      "https://x.org/"}));
  EXPECT_EQ(system.Runs[0].WorkingFolder, "/site/");
  // Webvane's output goes to the log beside the map.
  EXPECT_EQ(system.Runs[0].OutputFile, "/site/mysite.log");
  // Dot draws the tree file RunDraw wrote, not webvane's DOT file.
  EXPECT_EQ(system.Runs[1].Arguments,
            (std::vector<std::string>{"-Tsvg", "-omysite.svg.part",
                                      "mysite-tree.dot.part"}));
  for (const char* name :
       {"mysite.dot", "mysite.svg", "mysite.log", "mysite.html"}) {
    EXPECT_TRUE(Has(std::string("/site/") + name)) << name;
  }
  // Every .part file was renamed into place or removed.
  for (const auto& [path, bytes] : system.Files) {
    EXPECT_FALSE(path.ends_with(".part")) << path;
  }
  EXPECT_TRUE(system.Files["/site/mysite.dot"].starts_with("digraph G\r\n"));
  // Pages are numbered by first appearance: x.org/ 0, blog/ 1, shop/ 2, blog/a 3, so n1 -> n3 puts
  // blog/a under blog/.
  EXPECT_NE(TreeGiven.find("n3 [label=\"blog/a\"]"), std::string::npos);
  EXPECT_NE(TreeGiven.find("n1 -> n3;"), std::string::npos)
      << "blog/a hangs under blog/, not under shop/ that linked it first\n"
      << TreeGiven;
  EXPECT_NE(system.Output.find("Root URL taken from the page map's first "
                               "page: https://x.org/"),
            std::string::npos);
  EXPECT_NE(system.Output.find(
                "mysite.dot, mysite.html and mysite.svg are in \"/site/\""),
            std::string::npos)
      << system.Output;
  EXPECT_NE(
      system.Files["/site/mysite.html"].find(
          R"("root":"https://x.org/","pages":[{"name":"https://x.org/"})"),
      std::string::npos);
  // statuses lists each text once; tree gives each page's parent index, null for the root, so
  // [null,0,0,1] hangs blog/ and shop/ under the root and blog/a under blog/; each link is origin,
  // target and status index, in page map order.
  EXPECT_NE(system.Files["/site/mysite.html"].find(
                R"("statuses":[{"text":"ok","kind":"ok"}],"tree":[null,0,0,1],)"
                R"("links":[[0,1,0],[0,2,0],[2,3,0],[1,3,0]])"),
            std::string::npos)
      << "each link's status, read from the page map's lines";
  EXPECT_EQ(system.Error, "");
}

TEST(DrawRun, ALargeSitesPictureIsSaidToTakeMinutesAndTheMapToBeReady) {
  // The root plus pages - 1 targets make exactly `pages` pages, so the sentence is checked at both
  // sides of its bound: absent at 10,000, present at 10,001.
  for (const int pages : {10'000, 10'001}) {
    SetUpSystem();
    std::string site = Header;
    for (int n = 1; n < pages; ++n) {
      site += Line("https://x.org/", "https://x.org/p" + std::to_string(n));
    }
    fake::DrawSystem().Files[PageMap] = site;
    EXPECT_EQ(RunDraw({PageMap}), Drawn) << fake::DrawSystem().Error;
    const std::string said = "GraphViz now draws mysite.svg of " +
                             std::to_string(pages) +
                             " pages, which takes minutes: mysite.html shows "
                             "the site meanwhile.";
    EXPECT_EQ(fake::DrawSystem().Output.find(said) != std::string::npos,
              pages > 10'000)
        << fake::DrawSystem().Output;
  }
}

// A page map changed between webvane-draw's read and webvane's would pair
// links with the statuses of other lines: the map is drawn without them,
// and says so.
TEST(DrawRun, APageMapChangedUnderWebvaneLeavesTheLinksWithoutStatus) {
  SetUpSystem();
  TFakeDrawOs& system = fake::DrawSystem();
  system.Programs[Webvane] = [](TFakeDrawOs& system, const TProgramCall& call,
                                std::string& output) {
    // The row is added before webvane reads the map, so webvane sees five links while RunDraw read
    // four.
    system.Files[PageMap] += Line("https://x.org/", "https://x.org/new");
    return FakeWebvane(system, call, output);
  };
  EXPECT_EQ(RunDraw({PageMap}), Drawn) << system.Error;
  EXPECT_NE(system.Error.find("changed while webvane read it, so "
                              "mysite.html shows no link's status"),
            std::string::npos)
      << system.Error;
  const std::string& html = system.Files["/site/mysite.html"];
  EXPECT_EQ(html.find("\"statuses\""), std::string::npos);
  // Links carry no status index, and the fifth link to page 4 shows that the pages and links come
  // from webvane's DOT file.
  EXPECT_NE(html.find(R"("links":[[0,1],[0,2],[2,3],[1,3],[0,4]]})"),
            std::string::npos);
}

TEST(DrawRun, WithoutGraphvizOrWithoutTheHtmlMapsScriptsWhatCanBeDrawnIs) {
  struct {
    const char* reason;
    bool graphviz;
    bool bundled;
    int status;
    std::string says;
    bool html;
    bool svg;
  } cases[] = {
      {"no GraphViz: the HTML map shows the site", false, true, Drawn,
       "mysite.svg is skipped: mysite.html shows the site in a browser. "
       "Install GraphViz from https://graphviz.org/download/",
       true, false},
      {"a build without npm: the picture only", true, false, Drawn,
       "built without the scripts of its HTML map, so it cannot write "
       "mysite.html",
       false, true},
      {"neither: the DOT file only", false, false, GraphvizMissing,
       "mysite.dot is ready in \"/site/\"; install GraphViz from "
       "https://graphviz.org/download/",
       false, false},
  };
  for (const auto& c : cases) {
    SetUpSystem();
    TFakeDrawOs& system = fake::DrawSystem();
    // Without dot's file, GraphViz is missing.
    if (!c.graphviz) system.Files.erase(Dot);
    fake::HtmlMapBundled = c.bundled;
    EXPECT_EQ(RunDraw({PageMap}), c.status) << c.reason;
    EXPECT_NE((system.Output + system.Error).find(c.says), std::string::npos)
        << c.reason << "\n"
        << system.Output << system.Error;
    EXPECT_EQ(Has("/site/mysite.html"), c.html) << c.reason;
    EXPECT_EQ(Has("/site/mysite.svg"), c.svg) << c.reason;
    EXPECT_TRUE(Has("/site/mysite.dot")) << c.reason;
    // The closing "Drew " sentence is written only when the status is Drawn.
    EXPECT_EQ(system.Output.find("Drew ") != std::string::npos,
              c.status == Drawn)
        << c.reason;
  }
}

// One failure: arrange changes the fresh system before the run; present and absent name files
// checked afterwards.
struct TFailureCase {
  const char* reason;
  std::vector<std::string> arguments;
  std::function<void(TFakeDrawOs&)> arrange;
  int status;
  std::string says;
  std::vector<std::string> present;
  std::vector<std::string> absent;
};

os::TProgramEnd Refuses(TFakeDrawOs&, const TProgramCall&,
                        std::string& output) {
  // Two CRLF lines, one holding a byte above 0x7F. The expected sentence has LF ends, a two-space
  // indent, and that byte written differently.
  output = "XENU Header Not Accepted\r\nr\xE9sum\xE9\r\n";
  // Exit 2 is refused here; the cases below give exit 1 failed and exit 7 crashed.
  return Exits(2);
}

TEST(DrawRun, EachFailureHasItsStatusSentenceAndFiles) {
  const std::vector<std::string> page_map = {PageMap};
  auto page_map_bytes = [](std::string bytes) {
    return [bytes](TFakeDrawOs& s) { s.Files[PageMap] = bytes; };
  };
  // The program does nothing but end so.
  auto ends = [](const char* program, os::TProgramEnd end) {
    return [program, end](TFakeDrawOs& s) {
      s.Programs[program] = [end](TFakeDrawOs&, const TProgramCall&,
                                  std::string&) { return end; };
    };
  };
  auto nothing = [](TFakeDrawOs&) {};
  const std::string dot = "/site/mysite.dot";
  const std::string svg = "/site/mysite.svg";
  TFailureCase cases[] = {
      {"no page map named", {}, nothing, UsageRefused, "Usage:", {}, {dot}},
      {"three words",
       {PageMap, "https://x.org/", "x"},
       nothing,
       UsageRefused,
       "Usage:",
       {},
       {dot}},
      {"no such page map",
       {"/site/Other.txt"},
       nothing,
       PageMapMissing,
       "cannot find the page map",
       {},
       {}},
      {"a folder",
       {"/site"},
       [](TFakeDrawOs& s) { s.Folders.insert("/site"); },
       PageMapMissing,
       "is a folder",
       {},
       {}},
      {"unreadable",
       page_map,
       [](TFakeDrawOs& s) { s.Failures["read " + std::string(PageMap)] = 32; },
       PageMapMissing,
       "cannot read the page map",
       {},
       {dot}},
      {"named like its DOT file",
       {"/site/MySite.dot"},
       [](TFakeDrawOs& s) { s.Files["/site/MySite.dot"] = Site; },
       NamedLikeOutput,
       "has the name of a file webvane-draw writes",
       {"/site/MySite.dot"},
       {}},
      {"the URL list",
       page_map,
       page_map_bytes("Address\tStatus-Code\tStatus-Text\tType\r\n"),
       WrongExport,
       "list of URLs, not its page map: in the link checker, "
       "use \"Export Page Map to TAB separated File\"",
       {},
       {dot}},
      {"a byte-order mark",
       page_map,
       page_map_bytes("\xEF\xBB\xBF" + Site),
       WrongExport,
       "byte-order mark",
       {},
       {dot}},
      {"UTF-16",
       page_map,
       page_map_bytes(std::string("O\0r\0", 4)),
       WrongExport,
       "UTF-16",
       {},
       {dot}},
      {"comma-separated",
       page_map,
       page_map_bytes("OriginPage,LinkToPage\n"),
       WrongExport,
       "comma-separated",
       {},
       {dot}},
      {"empty",
       page_map,
       page_map_bytes(""),
       WrongExport,
       "is empty",
       {},
       {dot}},
      {"its header only",
       page_map,
       page_map_bytes(Header),
       EmptyGraph,
       "holds no link below its header",
       {},
       {dot}},
      {"a first page without scheme",
       page_map,
       page_map_bytes(Header + Line("www.x.org/", "www.x.org/a")),
       UsageRefused,
       "cannot take a root URL",
       {},
       {dot}},
      {"no webvane",
       page_map,
       [](TFakeDrawOs& s) { s.Files.erase(Webvane); },
       WebvaneNotStarted,
       "cannot find webvane",
       {},
       {dot}},
      {"webvane cannot be started",
       page_map,
       [](TFakeDrawOs& s) { s.Failures["run " + std::string(Webvane)] = 193; },
       WebvaneNotStarted,
       "cannot start webvane",
       {},
       {dot}},
      {"a name webvane cannot open",
       page_map,
       [](TFakeDrawOs& s) { s.Unpassable.insert("MySite.txt"); },
       WebvaneNotStarted,
       "no short name",
       {},
       {dot}},
      {"the log held open",
       page_map,
       [](TFakeDrawOs& s) { s.Failures["output /site/mysite.log"] = 32; },
       OutputNotWritten,
       "another program holds it open",
       {},
       {dot}},
      {"a read-only folder",
       page_map,
       [](TFakeDrawOs& s) {
         // A Failures key is an operation and its path; the value is the error the fake returns
         // for it.
         s.Failures["write-new /site/mysite.dot.part"] = 5;
       },
       OutputNotWritten,
       "cannot write \"mysite.dot.part\"",
       {},
       {dot}},
      {"webvane refuses",
       page_map,
       [](TFakeDrawOs& s) { s.Programs[Webvane] = Refuses; },
       WebvaneRefused,
       "webvane refused the page map; it says:\n"
       "  XENU Header Not Accepted\n  r\xC3\xA9sum\xC3\xA9\n",
       {"/site/mysite.log"},
       {dot}},
      {"webvane fails",
       page_map,
       ends(Webvane, Exits(1)),
       WebvaneFailed,
       "webvane failed",
       {},
       {dot}},
      {"webvane crashes",
       page_map,
       ends(Webvane, {TKind::Crashed, 0xC0000005}),
       WebvaneCrashed,
       "webvane crashed (0xC0000005)",
       {},
       {dot}},
      {"webvane ends with a status of no meaning",
       page_map,
       ends(Webvane, Exits(7)),
       WebvaneCrashed,
       "status 7",
       {},
       {dot}},
      {"webvane's DOT file cut short",
       page_map,
       [](TFakeDrawOs& s) {
         // A DOT file without its closing brace, which RunDraw must catch before moving it into
         // place.
         s.Programs[Webvane] = [](TFakeDrawOs& system, const TProgramCall& call,
                                  std::string&) {
           system.Files[call.WorkingFolder + call.Arguments[1]] =
               "digraph G\r\n{\r\n  \"a\" -> \"b\";\r\n";
           return os::TProgramEnd{};
         };
       },
       OutputNotWritten,
       "DOT file is not whole",
       {},
       {dot}},
      {"the DOT file cannot take its place",
       page_map,
       [](TFakeDrawOs& s) {
         // The new DOT file cannot replace the old, so no mysite.dot is left.
         s.Failures["replace /site/mysite.dot.part /site/mysite.dot"] = 5;
       },
       OutputNotWritten,
       "cannot put \"mysite.dot\" in place",
       {},
       {dot}},
      {"no link between two pages",
       page_map,
       page_map_bytes(Header + "https://x.org/\r\n"),
       EmptyGraph,
       "holds no link to a page",
       {dot},
       {svg}},
      {"no GraphViz, and no HTML map in this build",
       page_map,
       [](TFakeDrawOs& s) {
         s.Files.erase(Dot);
         fake::HtmlMapBundled = false;
       },
       GraphvizMissing,
       "mysite.dot is ready in \"/site/\"; install GraphViz from "
       "https://graphviz.org/download/",
       {dot},
       {svg}},
      {"GraphViz cannot be started",
       page_map,
       [](TFakeDrawOs& s) { s.Failures["run " + std::string(Dot)] = 193; },
       GraphvizFailed,
       "cannot start GraphViz's dot",
       {dot},
       {svg}},
      {"GraphViz fails",
       page_map,
       ends(Dot, Exits(1)),
       GraphvizFailed,
       "failed with status 1 and drew nothing. mysite.dot and mysite.html are "
       "ready in \"/site/\".",
       {dot},
       {svg}},
      {"GraphViz crashes",
       page_map,
       ends(Dot, {TKind::Crashed, 11}),
       GraphvizCrashed,
       "crashed (signal 11)",
       {dot},
       {svg}},
      {"GraphViz reports success without a picture",
       page_map,
       ends(Dot, Exits(0)),
       GraphvizFailed,
       "picture is not whole",
       {dot},
       {svg}},
      {"the HTML map cannot be written",
       page_map,
       [](TFakeDrawOs& s) {
         // Here mysite.dot is already in place and stays, while neither the map nor the picture
         // appears.
         s.Failures["write-new /site/mysite.html.part"] = 112;
       },
       OutputNotWritten,
       "cannot write \"mysite.html.part\"",
       {dot},
       {svg, "/site/mysite.html"}},
      {"the HTML map cannot take its place",
       page_map,
       [](TFakeDrawOs& s) {
         s.Failures["replace /site/mysite.html.part /site/mysite.html"] = 32;
       },
       OutputNotWritten,
       "cannot put \"mysite.html\" in place",
       {dot},
       {svg}},
      {"the picture cannot take its place",
       page_map,
       [](TFakeDrawOs& s) {
         s.Failures["replace /site/mysite.svg.part /site/mysite.svg"] = 32;
       },
       OutputNotWritten,
       "cannot put \"mysite.svg\" in place",
       {dot},
       {svg}},
      {"the DOT file changed by another program meanwhile",
       page_map,
       [](TFakeDrawOs& s) {
         // Empties the finished mysite.dot before drawing, so RunDraw's later check finds it
         // changed.
         s.Programs[Dot] = [](TFakeDrawOs& system, const TProgramCall& call,
                              std::string& output) {
           system.Files["/site/mysite.dot"] = "";
           return FakeDot(system, call, output);
         };
       },
       OutputNotWritten,
       "is no longer as webvane-draw wrote it",
       {},
       {}},
  };
  for (const TFailureCase& c : cases) {
    SetUpSystem();
    c.arrange(fake::DrawSystem());
    TFakeDrawOs& system = fake::DrawSystem();
    // A copy taken before the run, to prove afterwards that the page map was not written.
    const std::map<std::string, std::string> before = system.Files;
    EXPECT_EQ(RunDraw(c.arguments), c.status) << c.reason;
    EXPECT_NE(system.Error.find(c.says), std::string::npos) << c.reason << "\n"
                                                            << system.Error;
    EXPECT_EQ(system.Output.find("Drew "), std::string::npos) << c.reason;
    for (const std::string& path : c.present) {
      EXPECT_TRUE(Has(path)) << c.reason << ": " << path;
    }
    for (const std::string& path : c.absent) {
      EXPECT_FALSE(Has(path)) << c.reason << ": " << path;
    }
    for (const auto& [path, bytes] : system.Files) {
      EXPECT_FALSE(path.ends_with(".part")) << c.reason << ": " << path;
    }
    // Checks the default page map and the named file too, which differs in the "named like its DOT
    // file" case.
    for (const std::string& map :
         {std::string(PageMap),
          c.arguments.empty() ? std::string() : c.arguments[0]}) {
      if (before.contains(map)) {
        EXPECT_EQ(system.Files[map], before.at(map))
            << c.reason << ": the page map is never written";
      }
    }
  }
}

TEST(DrawRun, AnEarlierRunsFilesStayUntilReplacedWhole) {
  struct {
    const char* reason;
    std::function<void(TFakeDrawOs&)> arrange;
    std::string svg;
    bool stale_part_removed;
  } cases[] = {
      {"GraphViz crashes: the old picture stays as it was",
       [](TFakeDrawOs& s) {
         s.Programs[Dot] = [](TFakeDrawOs&, const TProgramCall&, std::string&) {
           return os::TProgramEnd{TKind::Crashed, 0xC0000005};
         };
       },
       "old picture", true},
      {"webvane refuses: neither old file is touched",
       [](TFakeDrawOs& s) { s.Programs[Webvane] = Refuses; }, "old picture",
       false},
  };
  for (const auto& c : cases) {
    SetUpSystem();
    TFakeDrawOs& system = fake::DrawSystem();
    // An earlier run's picture and a .part file left beside it.
    system.Files["/site/mysite.svg"] = "old picture";
    system.Files["/site/mysite.svg.part"] = "left by a crashed run";
    c.arrange(system);
    EXPECT_NE(RunDraw({PageMap}), Drawn) << c.reason;
    EXPECT_EQ(system.Files["/site/mysite.svg"], c.svg) << c.reason;
    // The stale .part is removed only in the case marked true, the crash.
    EXPECT_EQ(Has("/site/mysite.svg.part"), !c.stale_part_removed) << c.reason;
  }
}

TEST(DrawRun, ASiteOfOnePageIsDrawnAsOneNode) {
  SetUpSystem();
  // A page linking only itself: one node, labelled with the full root URL, and no edge before the
  // closing brace.
  fake::DrawSystem().Files[PageMap] =
      Header + Line("https://x.org/", "https://x.org/");
  EXPECT_EQ(RunDraw({PageMap}), Drawn) << fake::DrawSystem().Error;
  EXPECT_NE(TreeGiven.find("n0 [label=\"https://x.org/\"];\n}"),
            std::string::npos)
      << TreeGiven;
}

TEST(DrawRun, ANameThatBeginsWithADashIsNoOptionToGraphviz) {
  SetUpSystem();
  TFakeDrawOs& system = fake::DrawSystem();
  // A page map name that begins with a dash.
  system.Files["/site/-Tpng.txt"] = Site;
  EXPECT_EQ(RunDraw({"/site/-Tpng.txt"}), Drawn) << system.Error;
  // Outputs are lower-cased; -o holds its name attached, but the tree file is passed as
  // "./-tpng-tree.dot.part" so it is not read as an option.
  EXPECT_EQ(system.Runs[1].Arguments,
            (std::vector<std::string>{"-Tsvg", "-o-tpng.svg.part",
                                      "./-tpng-tree.dot.part"}));
  EXPECT_TRUE(Has("/site/-tpng.svg"));
}

TEST(DrawRun, ARootThatCutsNothingOrDiffersIsSaidAndStillDrawn) {
  struct {
    std::string root;
    bool cuts_none;
    bool differs;
  } cases[] = {
      {"https://x.org/", false, false},     {"HTTPS://X.ORG/", false, false},
      {"http://x.org/", true, true},        {"https://www.x.org/", true, true},
      {"https://x.org/blog/", false, true},
  };
  for (const auto& c : cases) {
    SetUpSystem();
    EXPECT_EQ(RunDraw({PageMap, c.root}), Drawn) << c.root;
    const std::string& error = fake::DrawSystem().Error;
    EXPECT_EQ(error.find("begins no URL") != std::string::npos, c.cuts_none)
        << c.root << "\n"
        << error;
    EXPECT_EQ(error.find("is not the page map's own root \"https://x.org/\"") !=
                  std::string::npos,
              c.differs)
        << c.root << "\n"
        << error;
    // The root given is passed on to webvane as written.
    EXPECT_EQ(fake::DrawSystem().Runs[0].Arguments[2], c.root);
  }
}

TEST(DrawRun, NamesAreShownInUtf8WhateverTheDotFileHolds) {
  SetUpSystem();
  // Page map bytes that are not valid UTF-8, then a URL with a quote and a control byte.
  fake::DrawSystem().Files[PageMap] = Header +
                                      Line("https://x.org/",
                                           "https://x.org/gr\xFC\xDF"
                                           "e/") +
                                      Line(
                                          "https://x.org/gr\xFC\xDF"
                                          "e/",
                                          "https://x.org/a\"b\x01");
  EXPECT_EQ(RunDraw({PageMap}), Drawn) << fake::DrawSystem().Error;
  // The label holds the name re-encoded, not the page map's bytes.
  EXPECT_NE(TreeGiven.find("[label=\"gr\xC3\xBC\xC3\x9F"
                           "e/\"]"),
            std::string::npos)
      << TreeGiven;
  // The quote keeps its escape, and the control byte is replaced by a three-byte sequence.
  EXPECT_NE(TreeGiven.find("[label=\"a\\\"b\xE2\x90\x81\"]"), std::string::npos)
      << TreeGiven;
  EXPECT_NE(fake::DrawSystem().Files["/site/mysite.dot"].find("gr\xFC\xDF"),
            std::string::npos)
      << "the DOT file keeps webvane's bytes";
}

// With its own console, RunDraw opens mysite.html, else mysite.svg, else nothing, then waits for a
// key; with a shared console it neither opens nor waits.
TEST(DrawRun, StartedFromExplorerItOpensTheMapOrThePictureAndWaitsForAKey) {
  struct {
    bool own_console;
    bool graphviz;
    bool bundled;
    std::vector<std::string> journal_end;
  } cases[] = {
      {true, true, true, {"open /site/mysite.html", "wait-key"}},
      {true, false, true, {"open /site/mysite.html", "wait-key"}},
      {true, true, false, {"open /site/mysite.svg", "wait-key"}},
      {true, false, false, {"wait-key"}},
      {false, true, true, {}},
  };
  for (const auto& c : cases) {
    SetUpSystem();
    TFakeDrawOs& system = fake::DrawSystem();
    system.OwnConsole = c.own_console;
    if (!c.graphviz) system.Files.erase(Dot);
    fake::HtmlMapBundled = c.bundled;
    RunDraw({PageMap});
    std::vector<std::string> end;
    // Only open and wait steps are kept from the journal, in the order they happened.
    for (const std::string& line : system.Journal) {
      if (line.starts_with("open") || line.starts_with("wait")) {
        end.push_back(line);
      }
    }
    EXPECT_EQ(end, c.journal_end);
    // The key prompt is written only with its own console.
    EXPECT_EQ(system.Output.find("Press a key") != std::string::npos,
              c.own_console);
  }
}

}  // namespace
}  // namespace webvane
