/*
 * Tests that the outputs sit beside the page map under its name, lower-cased, with only its last
 * extension dropped. It also tests that a page map named like one of the four outputs is caught in
 * any letter case.
 */
#include "draw/draw_files.h"

#include <gtest/gtest.h>

#include "tests/fake_draw_os.h"

namespace webvane {
namespace {

TEST(DrawFiles, OutputsTakeThePageMapsNameLowerCasedBesideIt) {
  struct {
    std::string_view path;
    std::string folder;
    std::string dot;
    const char* reason;
  } cases[] = {
      {"MySite.txt", "", "mysite.dot", "the current folder"},
      {"/home/u/Sites/MySite.txt", "/home/u/Sites/", "mysite.dot",
       "beside the page map"},
      {"a b/my.site.TXT", "a b/", "my.site.dot", "the last extension only"},
      {"dir.d/MySite", "dir.d/", "mysite.dot", "no extension"},
      {".hidden", "", ".hidden.dot", "a leading dot is no extension"},
  };
  for (const auto& c : cases) {
    TDrawFiles files = DrawFilesFor(c.path);
    EXPECT_EQ(files.Folder, c.folder) << c.reason;
    EXPECT_EQ(files.Dot, c.dot) << c.reason;
  }
  TDrawFiles files = DrawFilesFor("x/MySite.txt");
  EXPECT_EQ(files.PageMap, "MySite.txt");
  EXPECT_EQ(files.Log, "mysite.log");
  EXPECT_EQ(files.Svg, "mysite.svg");
  EXPECT_EQ(files.Html, "mysite.html");
  EXPECT_EQ(files.Path(files.Svg), "x/mysite.svg");
}

TEST(DrawFiles, APageMapNamedLikeAnOutputIsCaught) {
  fake::ResetDrawSystem();
  struct {
    std::string_view path;
    bool caught;
  } cases[] = {
      {"mysite.txt", false},      {"site/MySite.dot", true},
      {"MYSITE.LOG", true},       {"mysite.svg", true},
      {"mysite.html", true},      {"mysite.svg.part", false},
      {"mysite.dot.part", false}, {"mysite.dot.txt", false},
  };
  // Example: "MYSITE.LOG" lower-cased is "mysite.log". Its stem "mysite" gives the Log name
  // "mysite.log", which is a match. "mysite.dot.txt" keeps the stem "mysite.dot", and every name
  // made from it adds a further extension, so it matches nothing.
  for (const auto& c : cases) {
    EXPECT_EQ(HasOutputName(DrawFilesFor(c.path)), c.caught) << c.path;
  }
  // A temporary name of another page map's run is no output of this one;
  // its own would be, and the run never writes over a page map.
  TDrawFiles files = DrawFilesFor("mysite.svg.part");
  EXPECT_EQ(files.SvgPart, "mysite.svg.svg.part");
}

}  // namespace
}  // namespace webvane
