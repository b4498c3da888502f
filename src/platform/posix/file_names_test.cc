/*
 * Tests the Windows-style name handling: wildcard matching under ASCII case folding, the
 * first-match search and name resolution over files the fixture writes into a temporary folder,
 * and how link chains and procfs names lead to this process's descriptors, through a second procfs
 * mount too where root allows it.
 */
#include "platform/posix/file_names.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "tests/test_util.h"

namespace webvane::os {
namespace {

TEST(MatchesWildcard, StarAndQuestionMarkUnderAsciiCaseFolding) {
  struct Case {
    std::string_view pattern, name;
    bool matches;
    const char* why;
  } cases[] = {
      {"*", "", true, "a star matches nothing too"},
      {"*", ".", true, "and the dot entries"},
      {"*.txt", "MAP.TXT", true, "letters fold"},
      {"m?p.txt", "map.txt", true, "? takes one byte"},
      {"m?p.txt", "mp.txt", false, "? takes exactly one"},
      {"a*b*c", "abXbc", true, "a star gives back what the next needs"},
      {"a*b*c", "acb", false, "order counts"},
      {"*a", "aab", false, "the end must match"},
      {"[a].txt", "[A].TXT", true, "brackets are ordinary"},
      {"[a].txt", "a.txt", false, "no character classes"},
      {"\xC3\xA9*", "\xC3\x89x", false, "no folding beyond ASCII"},
      {"", "", true, "empty against empty"},
      {"", "a", false, "an empty pattern matches only the empty name"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MatchesWildcard(c.pattern, c.name), c.matches) << c.why;
  }
}

class FileNames : public testing::Test {
 protected:
  void SetUp() override {
    // Map.txt and map.txt both exist, so the exact and the folded spelling differ, and B.txt sorts
    // before a.txt in byte order because capitals have lower byte values.
    for (const char* name : {"a.txt", "B.txt", "Map.txt", "map.txt"}) {
      WriteFileBytes(name, "x");
    }
    // sub gives a folder to fold through, holding one file besides its dot entries.
    std::filesystem::create_directory("sub");
    WriteFileBytes("sub/x.txt", "x");
  }

  TTempDir Folder;
};

// FirstEntry offers . and .. before it reads the folder, and a dot sorts before every letter, so a
// pattern that admits them finds a dot entry first.
TEST_F(FileNames, TheSearchYieldsTheFirstEntryInByteOrder) {
  struct Case {
    std::string_view name, found;
    const char* why;
  } cases[] = {
      {"*", ".", "the dot entries count, and come first"},
      {"?", ".", "one byte: ."},
      {"??", "..", "two bytes: .."},
      {"*.txt", "B.txt", "capitals sort before small letters"},
      {"map.txt", "map.txt", "the exact spelling first"},
      {"MAP.TXT", "Map.txt", "else the first folded match"},
      {"A.TXT", "a.txt", "a single folded match"},
      {"SUB/X.TXT", "sub/x.txt", "folders fold too"},
      {"sub/*", "sub/.", "every folder has its dot entries"},
      {"sub", "sub", "a folder is found as such"},
      {"*.dot", "", "no match"},
      {"nodir/*", "", "a missing folder"},
      {"s*/x.txt", "", "wildcards only in the last component"},
      {"", "", "the empty name finds nothing"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FindFirstMatch(c.name), c.found) << c.why;
  }
}

// Traced: nodir exists in no spelling and is not last, so FolderMissing is set and x.txt is kept
// unlooked; in a.txt/x the folder is a file, so its search offers only the dot entries, and x, as
// the last component, stays spelled without marking a missing folder.
TEST_F(FileNames, ResolvingKeepsWhatExistsAndMarksAMissingFolder) {
  struct Case {
    std::string_view name;
    std::string path;
    bool folder_missing;
    const char* why;
  } cases[] = {
      {"MAP.txt", "Map.txt", false, "the first folded match"},
      {"SUB/New.Dot", "sub/New.Dot", false, "a new name keeps its spelling"},
      {"./Sub/../A.TXT", "./sub/../a.txt", false, ". and .. stay"},
      {"nodir/x.txt", "nodir/x.txt", true, "a folder in no spelling"},
      {"a.txt/x", "a.txt/x", false, "a file where a folder should be"},
  };
  for (const Case& c : cases) {
    TResolvedName resolved = ResolveName(c.name);
    EXPECT_EQ(resolved.Path, c.path) << c.why;
    EXPECT_EQ(resolved.FolderMissing, c.folder_missing) << c.why;
  }
  // An absolute name starts with an empty component, kept as is, so the path keeps its leading
  // slash and only SUB and X.TXT are folded.
  std::string absolute = Folder.Path().string() + "/SUB/X.TXT";
  EXPECT_EQ(ResolveName(absolute).Path, Folder.Path().string() + "/sub/x.txt");
}

TEST_F(FileNames, NamesOfTheProcesssOwnDescriptorsAreToldLinkByLink) {
  if (!std::filesystem::exists("/proc/self/fd")) {
    GTEST_SKIP() << "no /proc: no name leads to a descriptor";
  }
  // At least 3, so its number differs from the three standard streams the cases name.
  int open_file = open("a.txt", O_RDONLY);
  ASSERT_GE(open_file, 3);
  std::string pid = std::to_string(getpid());
  std::string open_number = std::to_string(open_file);
  // Chain traced: link.dot leads to chain.dot, then to sub/../error.dot joined to the link's own
  // folder, then to /dev/stderr, which ends at descriptor 2.
  std::filesystem::create_symlink("/dev/stderr", "error.dot");
  std::filesystem::create_symlink("chain.dot", "link.dot");
  std::filesystem::create_symlink("sub/../error.dot", "chain.dot");
  std::filesystem::create_symlink("../error.dot", "sub/up.dot");
  struct Case {
    std::string name;
    int descriptor;
    const char* why;
  } cases[] = {
      {"/dev/stdin", 0, "the streams' own names"},
      {"/dev/stdout", 1, "the streams' own names"},
      {"/dev/stderr", 2, "the streams' own names"},
      {"/dev/fd/0", 0, "the descriptor folder under /dev"},
      {"/proc/self/fd/1", 1, "and under /proc"},
      {"/proc/thread-self/fd/2", 2, "and under the thread's name"},
      {"/proc/" + pid + "/task/" + pid + "/fd/1", 1, "the thread by number"},
      {"/proc/" + std::to_string(getppid()) + "/fd/1", -1,
       "another process's descriptor"},
      {"/dev/fd/./2", 2, "the folder in other words"},
      {"/dev//fd/2", 2, "the folder in other words"},
      {"/dev/fd/" + open_number, open_file, "any open descriptor"},
      {"link.dot", 2, "links of the user's, relative, through .."},
      {"sub/up.dot", 2, "a relative target from the link's own folder"},
      {"/dev/null", -1, "the null device is no descriptor"},
      {"/dev/fd/99999", -1, "a descriptor not open has no entry"},
      {"/dev/fd/02", -1, "the system names descriptors without zeros"},
      {"/proc/self/fdinfo/2", -1, "a file about the descriptor"},
      {"/proc/self/fd", -1, "the folder itself"},
      {"a.txt", -1, "a file"},
      {"missing.dot", -1, "a name of nothing yet"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(OwnDescriptorNamed(c.name), c.descriptor)
        << c.name << ": " << c.why;
  }
  close(open_file);
}

// IsOwnDescriptorFolder tells procfs by its file system type, so a procfs mounted inside the
// temporary folder leads to the same descriptors.
TEST_F(FileNames, ASecondProcfsLeadsToTheSameDescriptors) {
  std::filesystem::create_directory("proc");
  if (mount("proc", "proc", "proc", 0, nullptr) != 0) {
    GTEST_SKIP() << "no second procfs here (mounting needs root)";
  }
  std::string proc = Folder.Path().string() + "/proc";
  EXPECT_EQ(OwnDescriptorNamed(proc + "/self/fd/2"), 2);
  EXPECT_EQ(OwnDescriptorNamed(proc + "/thread-self/fd/1"), 1);
  // RealFolder turns the relative folder into the absolute path that the real path of the self
  // link is compared with.
  EXPECT_EQ(OwnDescriptorNamed("proc/self/fd/0"), 0) << "named relatively";
  EXPECT_EQ(OwnDescriptorNamed(proc + "/self/fdinfo/2"), -1);
  // A lazy unmount detaches at once, even while the mount is still in use.
  umount2("proc", MNT_DETACH);
}

}  // namespace
}  // namespace webvane::os
