// Helpers shared by the unit tests: a fixture over the fake system, and a
// fresh folder on the real one.

#ifndef WEBVANE_TESTS_TEST_UTIL_H_
#define WEBVANE_TESTS_TEST_UTIL_H_

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/console.h"
#include "tests/fake_os.h"

namespace webvane {

// One run of the code under test over objects of its own: steps that each
// check what they did, as their caller in the program does (a failure
// leaves a step as EInOutError), and the clean-up that ends the run on
// either road.
struct TStepRun {
  std::vector<std::function<void()>> Steps;
  std::function<void()> CleanUp;
};

// Each test starts as a fresh process on the fake system.
class TFakeOsTest : public testing::Test {
 protected:
  void SetUp() override { Reset(); }

  // A fresh process: an empty fake system and a new console, whose
  // standard output is opened at its first write.
  void Reset() {
    fake::Reset();
    ProcessConsole.emplace();
  }

  fake::TFakeOs& Fake() { return fake::Os(); }
  TConsole& Console() { return *ProcessConsole; }

  // Runs make_run()'s run once as it goes, then once more for each write
  // it makes to file ("stdout" for the standard output), with that write
  // refused with 112: the failure must leave the step that made the write,
  // no later write may start, and the file must hold exactly the writes
  // before it, after the clean-up too. make_run is called on a fresh
  // system and sets it up. In tests/write_steps.cc.
  void ExpectEachWriteCheckedInItsStep(
      std::string_view file, const std::function<TStepRun()>& make_run);

 private:
  std::optional<TConsole> ProcessConsole;
};

// A new, empty folder that is the current folder for the life of the
// object; removed with everything in it afterwards.
class TTempDir {
 public:
  TTempDir();
  ~TTempDir();
  TTempDir(const TTempDir&) = delete;
  TTempDir& operator=(const TTempDir&) = delete;

  const std::filesystem::path& Path() const { return FolderPath; }

 private:
  std::filesystem::path FolderPath;
  std::filesystem::path PreviousFolder;
};

// The whole content of a file, or "(missing)" when it cannot be read.
std::string FileBytes(const std::filesystem::path& path);

void WriteFileBytes(const std::filesystem::path& path, std::string_view bytes);

// The rows of a table the tests and the docs tests share (tests/*.tsv):
// each line's text before its first TAB and after it; lines beginning with
// # and lines without a TAB are left out.
std::vector<std::pair<std::string, std::string>> TableRows(
    const std::filesystem::path& path);

}  // namespace webvane

#endif  // WEBVANE_TESTS_TEST_UTIL_H_
