// An in-memory side of the drawing program's seam (draw_os.h) for the unit
// tests: files are byte strings under their full names, programs are
// functions that act on those files, and every call that reaches the disk
// or starts a program is journaled. The separators are POSIX's.
//
// The journal holds one line per call, in the order made:
//   "read map.txt"              ReadFileStart
//   "write-new out.part"        WriteNewFile
//   "replace a.part b.svg"      MoveOverFile
//   "remove a.part"             RemoveFile
//   "output /site/x.log"        RunProgram, making its output file
//   "run /bin/webvane"          RunProgram, starting the program
//   "open b.svg"                OpenWithViewer
//   "wait-key"                  WaitForKey
// A scripted failure adds " -> code".

#ifndef WEBVANE_TESTS_FAKE_DRAW_OS_H_
#define WEBVANE_TESTS_FAKE_DRAW_OS_H_

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/draw_os.h"

namespace webvane::fake {

struct TFakeDrawOs;

// One start of a program, as the program sees it.
struct TProgramCall {
  std::string Program;
  std::vector<std::string> Arguments;
  std::string WorkingFolder;
  std::string OutputFile;
};

// What a program does when started: it may change the files (by the names
// it was given, in its working folder, and through Output, its standard
// output and error) and says how it ended.
using TProgram = std::function<os::TProgramEnd(
    TFakeDrawOs& system, const TProgramCall&, std::string& output)>;

struct TFakeDrawOs {
  std::map<std::string, std::string> Files;
  std::set<std::string> Folders;
  std::map<std::string, std::string> Environment;
  std::string ProgramFolder = "/opt/webvane/";
  std::vector<std::string> GraphvizFolders = {"/usr/bin/"};
  // Programs by full path; a file must exist under the same path for the
  // search to find it.
  std::map<std::string, TProgram> Programs;
  // Names (file names within a folder) an ANSI program cannot be handed.
  std::set<std::string> Unpassable;
  bool OwnConsole = false;

  // Failures scripted by the journal line's first two words, such as
  // "replace mysite.svg.part" or "write-new mysite.dot.part"; "output
  // mysite.log" refuses a program's output file.
  std::map<std::string, int32_t> Failures;

  std::vector<TProgramCall> Runs;
  std::vector<std::string> Journal;
  std::string Output;
  std::string Error;
};

// The system the fake calls act on; fresh for each test.
TFakeDrawOs& DrawSystem();
void ResetDrawSystem();

}  // namespace webvane::fake

#endif  // WEBVANE_TESTS_FAKE_DRAW_OS_H_
