/*
 * Implements the drawing seam's calls against one in-memory system reached through DrawSystem.
 * Each call that touches files or starts a program first goes through Journal, which records it
 * and may return a scripted code; on a nonzero code the call returns at once and changes nothing.
 * RunProgram looks up a program function, records the call in Runs, runs it, and adds its output
 * to Error or to the named output file. ResetDrawSystem replaces the whole system, so a reference
 * taken from DrawSystem before a reset no longer reaches the live one.
 */
#include "tests/fake_draw_os.h"

#include "platform/ascii_case.h"
#include "platform/os.h"

namespace webvane::fake {

namespace {

TFakeDrawOs* System = new TFakeDrawOs;

// The scripted failure for the call, journaled either way.
int32_t Journal(const std::string& line) {
  int32_t code = 0;
  // The lookup uses the whole line, so a failure keyed "write-new out.part" with code 5 journals
  // "write-new out.part -> 5" and returns 5.
  if (auto found = System->Failures.find(line);
      found != System->Failures.end()) {
    code = found->second;
  }
  System->Journal.push_back(code == 0 ? line
                                      : line + " -> " + std::to_string(code));
  return code;
}

}  // namespace

TFakeDrawOs& DrawSystem() { return *System; }

void ResetDrawSystem() {
  delete System;
  System = new TFakeDrawOs;
}

}  // namespace webvane::fake

namespace webvane::os {

const char PathSeparators[] = "/";
const char PathListSeparator = ':';
const char ProgramSuffix[] = "";

std::vector<std::string> DrawArguments(int argc, char** argv) {
  // Skips the program name: argc 3 gives the two words after it.
  return std::vector<std::string>(argv + 1, argv + argc);
}

std::string ProgramFolder() { return fake::DrawSystem().ProgramFolder; }

std::string EnvironmentVariable(const char* name) {
  auto found = fake::DrawSystem().Environment.find(name);
  // A missing variable gives the empty string, the same as one set to empty.
  return found == fake::DrawSystem().Environment.end() ? std::string()
                                                       : found->second;
}

bool IsAbsolutePath(std::string_view path) { return path.starts_with('/'); }

std::vector<std::string> GraphvizFolders() {
  return fake::DrawSystem().GraphvizFolders;
}

TPathKind PathKind(const std::string& path) {
  fake::TFakeDrawOs& system = fake::DrawSystem();
  // Files is checked first, so a path listed in both sets is a File.
  if (system.Files.contains(path)) return TPathKind::File;
  if (system.Folders.contains(path)) return TPathKind::Folder;
  return TPathKind::Missing;
}

std::string LowerCaseName(std::string_view name) {
  std::string lowered(name);
  AsciiLowerCaseBuffer(lowered.data(), lowered.size());
  return lowered;
}

std::string NameForWebvane(const std::string& folder, const std::string& name) {
  (void)folder;
  // A name in Unpassable gives the empty string; the folder plays no part.
  return fake::DrawSystem().Unpassable.contains(name) ? std::string() : name;
}

int32_t ReadFileStart(const std::string& path, std::size_t limit,
                      std::string* bytes) {
  if (int32_t code = fake::Journal("read " + path); code != 0) return code;
  auto found = fake::DrawSystem().Files.find(path);
  if (found == fake::DrawSystem().Files.end()) return FileNotFound;
  *bytes = found->second.substr(0, limit);
  return 0;
}

int32_t WriteNewFile(const std::string& path, std::string_view bytes) {
  if (int32_t code = fake::Journal("write-new " + path); code != 0) {
    return code;
  }
  // emplace leaves an existing file's bytes untouched and reports FileExists.
  auto [place, added] = fake::DrawSystem().Files.emplace(path, bytes);
  return added ? 0 : FileExists;
}

int32_t MoveOverFile(const std::string& from, const std::string& to) {
  if (int32_t code = fake::Journal("replace " + from + " " + to); code != 0) {
    return code;
  }
  auto& files = fake::DrawSystem().Files;
  auto found = files.find(from);
  if (found == files.end()) return FileNotFound;
  // Taking the bytes before the erase keeps them; a file already at to is overwritten.
  std::string bytes = std::move(found->second);
  files.erase(found);
  files[to] = std::move(bytes);
  return 0;
}

int32_t RemoveFile(const std::string& path) {
  if (int32_t code = fake::Journal("remove " + path); code != 0) return code;
  return fake::DrawSystem().Files.erase(path) == 1 ? 0 : FileNotFound;
}

int32_t RunProgram(const std::string& program,
                   const std::vector<std::string>& arguments,
                   const std::string& working_folder,
                   const std::string& output_file, TProgramEnd* end) {
  fake::TFakeDrawOs& system = fake::DrawSystem();
  *end = TProgramEnd{};
  // A refused output file sets only OutputRefused, since end was cleared above; otherwise the file
  // is emptied before the program is even looked up, so an unknown program still leaves it empty.
  if (!output_file.empty()) {
    if (int32_t code = fake::Journal("output " + output_file); code != 0) {
      end->OutputRefused = true;
      return code;
    }
    system.Files[output_file].clear();
  }
  if (int32_t code = fake::Journal("run " + program); code != 0) return code;
  auto found = system.Programs.find(program);
  // An unknown program is journaled as run but never enters Runs.
  if (found == system.Programs.end()) return FileNotFound;
  fake::TProgramCall call{program, arguments, working_folder, output_file};
  system.Runs.push_back(call);
  std::string output;
  // The program may change the programs' table: it runs on a copy.
  fake::TProgram run = found->second;
  *end = run(system, call, output);
  // Without an output file the program's output joins Error.
  if (output_file.empty()) {
    system.Error += output;
  } else {
    system.Files[output_file] += output;
  }
  return 0;
}

void WriteOutput(std::string_view text) { fake::DrawSystem().Output += text; }

void WriteError(std::string_view text) { fake::DrawSystem().Error += text; }

bool StartedWithOwnConsole() { return fake::DrawSystem().OwnConsole; }

void OpenWithViewer(const std::string& path) {
  (void)fake::Journal("open " + path);
}

void WaitForKey() { (void)fake::Journal("wait-key"); }

}  // namespace webvane::os
