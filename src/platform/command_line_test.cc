/*
 * Checks how CommandLineParameters splits a line into the words after the program's own. Also
 * checks how ParameterList takes the fake system's words as they are or splits its command line.
 * Each case names its rule for the failure message.
 */
#include "platform/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/test_util.h"

namespace webvane {
namespace {

using Words = std::vector<std::string>;

class CommandLine : public TFakeOsTest {};

// For example, w a "<tab> gives a and a tab: the quote opens a stretch in which the tab is
// ordinary, and the end of the line closes it.
TEST_F(CommandLine, SplitsIntoTheWordsAfterTheProgram) {
  struct Case {
    const char* line;
    Words parameters;
    const char* why;
  } cases[] = {
      {"", {}, "empty line"},
      {"webvane", {}, "the program alone"},
      {"webvane a b c d", {"a", "b", "c", "d"}, "all words, none dropped"},
      {"\"C:\\Program Files\\webvane.exe\" a", {"a"}, "quoted program"},
      {"w\ta\x01"
       "b \r\n c  ",
       {"a", "b", "c"},
       "bytes 1 to 32 separate"},
      {"w \xA0x\x7F", {"\xA0x\x7F"}, "160 and 127 are no separators"},
      {"w \" Map.TXT \" b", {" Map.TXT ", "b"}, "quoted blanks stay"},
      {"w \" \" b", {" ", "b"}, "a quoted blank is a word"},
      {"w \"\" a \"\" b \"\"", {"a", "b"}, "a lone pair is no word"},
      {"w \"\"\"\" \"\" a", {"a"}, "pairs in a row are skipped"},
      {"w \"\"a", {"a"}, "a pair before a word"},
      {"w a\"\"b", {"ab"}, "an empty stretch inside a word"},
      {"w ab\"c d\"e", {"abc de"}, "a quoted stretch joins its neighbours"},
      {"w \"a\"\"b\" c", {"ab", "c"}, "two stretches in one word"},
      {"w \"a b", {"a b"}, "an open stretch runs to the end"},
      {"w \"C:\\dir\\\" x", {"C:\\dir\\", "x"}, "backslash before a quote"},
      {"w a\\\"b c\"", {"a\\b c"}, "backslash escapes nothing"},
      {"w a \"", {"a"}, "a lone quote at the end adds none"},
      {"w a \"\t", {"a", "\t"}, "a quote opens even before a separator"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CommandLineParameters(c.line), c.parameters) << c.why;
  }
}

TEST_F(CommandLine, StepsOverTheTrailBytesOfDoubleByteCharacters) {
  // 0x81 and 0x82 become lead bytes, so the byte after each is stepped over with it.
  Fake().LeadBytes = "\x81\x82";
  struct Case {
    const char* line;
    Words parameters;
    const char* why;
  } cases[] = {
      {"w \x81\" x", {"\x81\"", "x"}, "a trail byte is no quote"},
      {"w \x81 x", {"\x81 x"}, "a trail byte is no separator"},
      {"w \"\x82\"\" y", {"\x82\"", "y"}, "nor a closing quote"},
      {"\"\x81\" a\" b", {"b"}, "nor in the program's own word"},
  };
  // In the last case the program word runs from its opening quote through a, since the quote after
  // 0x81 is a trail byte; only the quote after a closes it, leaving b.
  for (const Case& c : cases) {
    EXPECT_EQ(CommandLineParameters(c.line), c.parameters) << c.why;
  }
}

TEST_F(CommandLine, TheParametersAreTheSystemsWordsOrItsLineSplit) {
  Fake().Parameters = {" A b ", "\"c d\""};
  EXPECT_EQ(ParameterList(), (Words{" A b ", "\"c d\""}))
      << "words handed over are taken as they are";
  // Once the fake holds a command line, ParameterList splits it and drops webvane.exe.
  Fake().CommandLine = "webvane.exe \"A b\" c";
  EXPECT_EQ(ParameterList(), (Words{"A b", "c"}))
      << "a line handed over whole is split here";
}

}  // namespace
}  // namespace webvane
