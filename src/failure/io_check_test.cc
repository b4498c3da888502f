#include "failure/io_check.h"

#include <gtest/gtest.h>

#include <climits>
#include <new>
#include <string>

#include "platform/pending_io_error.h"

namespace webvane {
namespace {

TEST(CreateIoFailure, TakesThePendingCodeAndFindsItsMessage) {
  struct Case {
    int32_t code;
    std::string message;
    const char* why;
  } cases[] = {
      {2, "Datei nicht gefunden", "first row"},
      {3,
       "Ung\xFC"
       "ltiger Dateiname",
       "a missing folder, Windows-1252"},
      {4,
       "Zu viele ge\xF6"
       "ffnete Dateien",
       "too many open files"},
      {5, "Dateizugriff verweigert", "access denied"},
      {100, "Versuch hinter dem Dateiende zu lesen", "read past the end"},
      {101, "Zu wenig Speicherplatz", "disk full on writing"},
      {106,
       "Ung\xFC"
       "ltige numerische Eingabe",
       "last row"},
      {32, "E/A-Fehler 32", "a sharing violation has no row"},
      {112, "E/A-Fehler 112", "the system's disk full has no row"},
      {-5, "E/A-Fehler -5", "negative: a leading minus"},
      {INT32_MIN, "E/A-Fehler -2147483648", "the longest number"},
  };
  for (const Case& c : cases) {
    PendingIoError = c.code;
    EInOutError failure = CreateIoFailure();
    EXPECT_EQ(PendingIoError, 0) << c.why;
    EXPECT_EQ(failure.IoErrorCode, c.code) << c.why;
    EXPECT_EQ(std::string(failure.MessageText()), c.message) << c.why;
    EXPECT_EQ(std::string(failure.ClassName()), "EInOutError") << c.why;
  }
}

TEST(CheckIoError, ReturnsWhenNothingIsPending) {
  PendingIoError = 0;
  EXPECT_NO_THROW(CheckIoError());
}

// Leaves code and checks it, at a call site of its own; gives the address
// that the failure carries.
template <int Site>
[[gnu::noinline]] const void* AddressOfCheck(int32_t code) {
  PendingIoError = code + Site;
  try {
    CheckIoError();
  } catch (const EInOutError& failure) {
    EXPECT_EQ(failure.IoErrorCode, code + Site);
    EXPECT_EQ(PendingIoError, 0);
    return failure.Address();
  }
  ADD_FAILURE() << "no failure raised";
  return nullptr;
}

TEST(CheckIoError, RaisesThePendingCodeWithTheAddressOfItsCallSite) {
  const void* first = AddressOfCheck<0>(112);
  const void* second = AddressOfCheck<1>(112);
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
