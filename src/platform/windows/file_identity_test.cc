/*
 * Checks SameFile case by case. An equal index is one file when the volumes match or either volume
 * is 0, and a differing index is never one file, whatever the volumes.
 */
#include "platform/windows/file_identity.h"

#include <gtest/gtest.h>

namespace webvane::os {
namespace {

TEST(FileIdentity, AnEqualIndexIsOneFileUnlessTwoNamedVolumesDiffer) {
  struct Case {
    TFileIdentity a, b;
    bool same;
    const char* why;
  } cases[] = {
      {{7, 42}, {7, 42}, true, "one volume, one index"},
      {{7, 42}, {7, 43}, false, "one volume, two indexes"},
      {{7, 42}, {8, 42}, false, "two named volumes"},
      {{0, 42}, {0, 42}, true, "both unnamed: a busy log under Wine"},
      {{0, 42}, {7, 42}, true, "the stream's volume unnamed"},
      {{7, 42}, {0, 42}, true, "the file's volume unnamed"},
      {{0, 42}, {0, 43}, false, "both unnamed, two indexes"},
      {{0, 42}, {7, 43}, false, "one unnamed, two indexes"},
  };
  // The last two cases show that a volume of 0 never excuses a differing index.
  for (const Case& c : cases) {
    EXPECT_EQ(SameFile(c.a, c.b), c.same) << c.why;
  }
}

}  // namespace
}  // namespace webvane::os
