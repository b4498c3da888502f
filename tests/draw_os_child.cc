// A program for the drawing seam's tests to start, reading its words as
// the drawing program reads its own:
//
//   draw_os_child echo WORD...  writes "[WORD]" for each word and the
//                               number of bytes its standard input held to
//                               the standard output, and a line to the
//                               standard error; ends with 0
//   draw_os_child exit N        ends with status N (any base, 0x...)
//   draw_os_child signal        ends by SIGTERM (POSIX: a signal, as a
//                               crash ends a program)
//   draw_os_child make NAME     creates the empty file NAME in its current
//                               folder; ends with 0

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/draw_os.h"

int main(int argc, char** argv) {
  std::vector<std::string> words = webvane::os::DrawArguments(argc, argv);
  if (words.empty()) return 100;
  if (words[0] == "exit" && words.size() == 2) {
    std::exit(static_cast<int>(std::stoul(words[1], nullptr, 0)));
  }
  if (words[0] == "signal") {
    std::raise(SIGTERM);
    return 101;
  }
  if (words[0] == "make" && words.size() == 2) {
    std::FILE* file = std::fopen(words[1].c_str(), "wb");
    return file != nullptr && std::fclose(file) == 0 ? 0 : 103;
  }
  if (words[0] != "echo") return 102;
  std::string text;
  for (std::size_t n = 1; n < words.size(); ++n) text += "[" + words[n] + "]\n";
  std::size_t input = 0;
  char buffer[256];
  while (std::size_t got = std::fread(buffer, 1, sizeof buffer, stdin)) {
    input += got;
  }
  text += "input " + std::to_string(input) + "\n";
  webvane::os::WriteOutput(text);
  webvane::os::WriteError("to the error stream\n");
  return 0;
}
