// Helpers shared by the unit tests: a fixture over the fake system, and a
// fresh folder on the real one.

#ifndef WEBVANE_TESTS_TEST_UTIL_H_
#define WEBVANE_TESTS_TEST_UTIL_H_

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/console.h"
#include "tests/fake_os.h"

namespace webvane {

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

}  // namespace webvane

#endif  // WEBVANE_TESTS_TEST_UTIL_H_
