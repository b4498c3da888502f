/*
 * Tests the searches against the fake system, which is reset at the start of each test. The
 * expected paths show the fake using / as separator and no program suffix.
 */
#include "draw/program_search.h"

#include <gtest/gtest.h>

#include "tests/fake_draw_os.h"

namespace webvane {
namespace {

TEST(ProgramSearch, PathKeepsOnlyAbsoluteEntries) {
  fake::ResetDrawSystem();
  // Of these entries, the empty one, "." and "bin" are dropped as empty or relative; the quoted
  // one loses its quotes and gains a /.
  fake::DrawSystem().Environment["PATH"] =
      "/usr/bin::.:bin:\"/opt/with space\":/usr/local/bin/:";
  EXPECT_EQ(PathFolders(),
            (std::vector<std::string>{"/usr/bin/", "/opt/with space/",
                                      "/usr/local/bin/"}));
}

TEST(ProgramSearch, WebvaneBesideTheProgramComesFirst) {
  fake::ResetDrawSystem();
  fake::TFakeDrawOs& system = fake::DrawSystem();
  system.Environment["PATH"] = ".:/usr/bin";
  system.Files["webvane"] = "";  // in the current folder: never taken
  EXPECT_EQ(FindWebvane(), "");
  system.Files["/usr/bin/webvane"] = "";
  EXPECT_EQ(FindWebvane(), "/usr/bin/webvane");
  // Found ahead of the PATH's copy, so the folder the reset leaves as the program's own is
  // /opt/webvane.
  system.Files["/opt/webvane/webvane"] = "";
  EXPECT_EQ(FindWebvane(), "/opt/webvane/webvane");
  system.ProgramFolder = "";
  EXPECT_EQ(FindWebvane(), "/usr/bin/webvane")
      << "an unknown own folder is not the current one";
}

TEST(ProgramSearch, GraphvizOnThePathElseInItsInstallFolders) {
  fake::ResetDrawSystem();
  fake::TFakeDrawOs& system = fake::DrawSystem();
  system.Environment["PATH"] = "/home/u/bin:sub";
  system.GraphvizFolders = {"/opt/graphviz/bin", "relative/bin/"};
  // dot exists under both relative folders, yet neither is searched. Then the install folder's dot
  // is found, and later the PATH's, which is searched first.
  system.Files["sub/dot"] = "";
  system.Files["relative/bin/dot"] = "";
  EXPECT_EQ(FindGraphviz(), "") << "relative folders are never searched";
  system.Files["/opt/graphviz/bin/dot"] = "";
  EXPECT_EQ(FindGraphviz(), "/opt/graphviz/bin/dot");
  system.Files["/home/u/bin/dot"] = "";
  EXPECT_EQ(FindGraphviz(), "/home/u/bin/dot");
  system.Folders.insert("/usr/bin/dot");
  system.Environment["PATH"] = "/usr/bin";
  system.Files.erase("/opt/graphviz/bin/dot");
  EXPECT_EQ(FindGraphviz(), "") << "a folder named dot is no program";
}

}  // namespace
}  // namespace webvane
