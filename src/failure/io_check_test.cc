#include "failure/io_check.h"

#include <gtest/gtest.h>

#include <climits>
#include <new>
#include <set>
#include <string>

#include "platform/pending_io_error.h"

namespace webvane {
namespace {

// What a reader of the report relies on: a code the table knows shows its
// message whole, once, in the program's own code page, without the end
// mark the report adds; any other code shows its number.
TEST(CreateIoFailure, TakesThePendingCodeAndShowsItsMessageOrItsNumber) {
  std::set<int32_t> codes;
  for (const TIoErrorMessage& row : IoErrorMessages) {
    EXPECT_TRUE(codes.insert(row.Code).second) << row.Code << " stands twice";
    std::string text = row.MessageText;
    EXPECT_FALSE(text.empty() || text.ends_with('.')) << row.Code;
    PendingIoError = row.Code;
    EInOutError failure = CreateIoFailure();
    EXPECT_EQ(PendingIoError, 0) << row.Code;
    EXPECT_EQ(failure.IoErrorCode, row.Code);
    EXPECT_EQ(std::string(failure.MessageText()), text) << "cut short?";
    EXPECT_EQ(std::string(failure.ClassName()), "EInOutError");
  }
  EXPECT_EQ(std::string(EInOutError(3).MessageText()),
            "Ung\xFC"
            "ltiger Dateiname")
      << "an umlaut is one Windows-1252 byte";

  struct Case {
    int32_t code;
    std::string message;
    const char* why;
  } cases[] = {
      {32, "E/A-Fehler 32", "a sharing violation has no row"},
      {112, "E/A-Fehler 112", "the system's disk full has no row"},
      {-5, "E/A-Fehler -5", "negative: a leading minus"},
      {INT32_MIN, "E/A-Fehler -2147483648", "the longest number"},
  };
  for (const Case& c : cases) {
    ASSERT_FALSE(codes.contains(c.code)) << c.why;
    PendingIoError = c.code;
    EXPECT_EQ(std::string(CreateIoFailure().MessageText()), c.message) << c.why;
  }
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
