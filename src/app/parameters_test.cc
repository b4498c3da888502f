/*
 * Tests CheckParameters against a fake file system. The cases cover refusing short lists, trimming
 * and lower-casing all three values, and which search results the existence test accepts. The
 * fake's journal shows whether a search was made.
 */
#include "app/parameters.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/test_util.h"

namespace webvane {
namespace {

using Lines = std::vector<std::string>;
using CheckParametersTest = TFakeOsTest;

TEST_F(CheckParametersTest, FewerThanThreeAreRefusedAndLeaveTheOutputsAlone) {
  // map.txt exists, so any refusal here comes only from the count of parameters.
  Fake().Files["map.txt"];
  for (const Lines& parameters : {Lines{}, Lines{"map.txt", "out.dot"}}) {
    TText input = "in", output = "out", root = "root";
    EXPECT_FALSE(CheckParameters(parameters, input, output, root));
    EXPECT_EQ(input + output + root, "inoutroot");
  }
  // The empty journal shows the count is checked before any call into the system.
  EXPECT_EQ(Fake().Journal, Lines{}) << "nothing searched";
}

TEST_F(CheckParametersTest, TrimsAndLowerCasesAllThreeBeforeTheTest) {
  TText input, output, root;
  EXPECT_FALSE(
      CheckParameters({" Map.TXT ", "\tGraph.DOT ", " HTTP://X/ ", "ignored"},
                      input, output, root));
  EXPECT_EQ(input, "map.txt");
  EXPECT_EQ(output, "graph.dot");
  EXPECT_EQ(root, "http://x/");
  // The single search uses the cleaned name, and the fourth parameter leaves no trace; map.txt is
  // absent, hence false.
  EXPECT_EQ(Fake().Journal, Lines{"find map.txt"});
}

TEST_F(CheckParametersTest, AcceptsAnInputFileFoundFirstWithADosTime) {
  struct Case {
    std::string name;
    bool exists, is_directory, has_dos_time, accepted;
    const char* why;
  } cases[] = {
      {"map.txt", true, false, true, true, "a plain page map"},
      {"map.txt", false, false, true, false, "missing"},
      {"map.txt", true, true, true, false, "a directory"},
      {"map.txt", true, false, false, false, "modified before 1980"},
      {"", false, false, true, false, "empty after trimming"},
      {std::string(260, 'm'), true, false, true, false,
       "too long for the system: never searched"},
  };
  for (const Case& c : cases) {
    Reset();
    if (c.exists) {
      fake::TFile& file = Fake().Files[c.name];
      file.IsDirectory = c.is_directory;
      file.HasDosTime = c.has_dos_time;
    }
    TText input, output, root;
    EXPECT_EQ(CheckParameters({c.name, "out.dot", "r"}, input, output, root),
              c.accepted)
        << c.why;
    // The values are stored before the existence test runs, so even a refused input leaves the
    // output name set.
    EXPECT_EQ(output, "out.dot") << c.why << ": all three stored";
  }
}

}  // namespace
}  // namespace webvane
