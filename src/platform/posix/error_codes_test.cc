#include "platform/posix/error_codes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <set>
#include <string>

#include "tests/test_util.h"

namespace webvane::os {
namespace {

// Every errno the system knows by name gives the code listed for it, or
// the code of any other; and every listed name is one of them.
TEST(WindowsCode, EachErrnoGivesTheListedCode) {
  std::map<std::string, int32_t> list;
  for (const auto& [name, code] : TableRows(WEBVANE_ERRNO_CODES)) {
    list[name] = std::stoi(code);
  }
  ASSERT_TRUE(list.contains("any other")) << "read " WEBVANE_ERRNO_CODES;
  std::set<std::string> met;
  for (int error = 1; error < 4096; ++error) {
    const char* name = strerrorname_np(error);
    if (name == nullptr) continue;
    auto row = list.find(name);
    if (row != list.end()) met.insert(name);
    EXPECT_EQ(WindowsCode(error),
              row != list.end() ? row->second : list.at("any other"))
        << name;
  }
  EXPECT_EQ(met.size() + 1, list.size()) << "a listed name is no errno";
  EXPECT_EQ(WindowsCode(0), 0);
}

}  // namespace
}  // namespace webvane::os
