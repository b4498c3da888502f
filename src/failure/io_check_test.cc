#include "failure/io_check.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstddef>
#include <map>
#include <new>
#include <set>
#include <string>
#include <vector>

#include "failure/out_of_memory.h"
#include "platform/pending_io_error.h"
#include "tests/test_util.h"

namespace webvane {
namespace {

// The messages as the user reads them, from the list the docs are held to
// too: the code as written there, and the message in the program's code
// page (its UTF-8 letters of Latin-1 made single bytes).
std::map<std::string, std::string> MessageList() {
  std::map<std::string, std::string> list;
  for (const auto& [code, text] : TableRows(WEBVANE_FAILURE_MESSAGES)) {
    std::string message;
    for (std::size_t i = 0; i < text.size(); ++i) {
      auto byte = static_cast<unsigned char>(text[i]);
      if ((byte == 0xC2 || byte == 0xC3) && i + 1 < text.size()) {
        byte = static_cast<unsigned char>(((byte & 0x03) << 6) |
                                          (text[++i] & 0x3F));
      }
      message += static_cast<char>(byte);
    }
    list[code] = message;
  }
  return list;
}

// Every code shows the listed words, else its number in the listed form;
// the check takes the code and clears it. The codes from -1 to 1200 hold
// every code of the list.
TEST(CreateIoFailure, TakesThePendingCodeAndGivesTheListedMessage) {
  std::map<std::string, std::string> list = MessageList();
  ASSERT_TRUE(list.contains("N") && list.contains("memory"))
      << "read " WEBVANE_FAILURE_MESSAGES;
  std::vector<int32_t> codes = {INT32_MIN, INT32_MAX};
  for (int32_t code = -1; code <= 1200; ++code) {
    if (code != 0) codes.push_back(code);
  }
  std::set<std::string> shown;
  for (int32_t code : codes) {
    std::string number = std::to_string(code);
    auto row = list.find(number);
    std::string expected = list.at("N");
    if (row != list.end()) {
      expected = row->second;
      shown.insert(number);
    } else {
      expected.replace(expected.rfind('N'), 1, number);
    }
    PendingIoError = code;
    EInOutError failure = CreateIoFailure();
    EXPECT_EQ(PendingIoError, 0);
    EXPECT_EQ(failure.IoErrorCode, code);
    EXPECT_EQ(std::string(failure.MessageText()), expected);
    EXPECT_EQ(std::string(failure.ClassName()), "EInOutError");
  }
  EXPECT_EQ(shown.size() + 2, list.size()) << "a listed code is never shown";
  EXPECT_EQ(std::string(EOutOfMemory().MessageText()), list.at("memory"));
}

TEST(CheckIoError, ReturnsWhenNothingIsPending) {
  PendingIoError = 0;
  EXPECT_NO_THROW(CheckIoError());
}

// Two checks in one function, of which the one named fails.
[[gnu::noinline]] void TwoChecks(int failing) {
  PendingIoError = failing == 1 ? 112 : 0;
  CheckIoError();
  PendingIoError = failing == 2 ? 112 : 0;
  CheckIoError();
}

// The address that the failure of the named check carries, TwoChecks
// being called from one place for both.
[[gnu::noinline]] const void* AddressOfCheck(int failing) {
  try {
    TwoChecks(failing);
  } catch (const EInOutError& failure) {
    EXPECT_EQ(failure.IoErrorCode, 112);
    EXPECT_EQ(PendingIoError, 0);
    return failure.Address();
  }
  ADD_FAILURE() << "no failure raised";
  return nullptr;
}

// What the report's address is for: two checks in one function name two
// places. An inlined check would name its caller's call for both.
TEST(CheckIoError, RaisesThePendingCodeWithTheAddressOfItsCallSite) {
  const void* first = AddressOfCheck(1);
  const void* second = AddressOfCheck(2);
  EXPECT_NE(first, nullptr);
  EXPECT_NE(first, second) << "each check site has its own address";
}

TEST(Allocating, TurnsARefusedRequestIntoOutOfMemory) {
  try {
    Allocating([] { throw std::bad_alloc(); });
    FAIL() << "no failure raised";
  } catch (const EOutOfMemory& failure) {
    EXPECT_EQ(std::string(failure.MessageText()), "Zu wenig Arbeitsspeicher");
    EXPECT_EQ(std::string(failure.ClassName()), "EOutOfMemory");
    EXPECT_NE(failure.Address(), nullptr);
  }
}

}  // namespace
}  // namespace webvane
