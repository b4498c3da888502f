// The fake system's own rule, which every other unit test leans on: a call
// started while a code is pending, before its check, fails the test and
// takes no effect.

#include "tests/fake_os.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/os.h"
#include "platform/pending_io_error.h"
#include "tests/test_util.h"

namespace webvane {
namespace {

class FakeOs : public TFakeOsTest {};

TEST_F(FakeOs, ACallStartedWhileACodeIsPendingFailsTheTestAndTakesNoEffect) {
  struct Case {
    const char* call;
    // Starts the call on the handles of map.txt and out.dot; not 0 when it
    // gave nothing.
    std::function<int32_t(os::THandle, os::THandle)> start;
  } cases[] = {
      {"find map.txt",
       [](os::THandle, os::THandle) {
         os::TFoundEntry found;
         return os::FindFirstEntry("map.txt", &found) ? 0 : -1;
       }},
      {"open-read map.txt",
       [](os::THandle, os::THandle) {
         os::THandle handle = os::InvalidHandle;
         int32_t code = os::OpenForReading("map.txt", &handle);
         EXPECT_EQ(handle, os::InvalidHandle);
         return code;
       }},
      {"create out.dot",
       [](os::THandle, os::THandle) {
         os::THandle handle = os::InvalidHandle;
         int32_t code = os::CreateForWriting("out.dot", &handle);
         EXPECT_EQ(handle, os::InvalidHandle);
         return code;
       }},
      {"read map.txt 8",
       [](os::THandle reading, os::THandle) {
         char buffer[8];
         std::size_t got = 99;
         int32_t code = os::ReadBytes(reading, buffer, sizeof buffer, &got);
         EXPECT_EQ(got, 0u);
         return code;
       }},
      {"write out.dot 1",
       [](os::THandle, os::THandle writing) {
         return os::WriteBytes(writing, "x", 1);
       }},
      {"close out.dot",
       [](os::THandle, os::THandle writing) { return os::CloseFile(writing); }},
      {"kind out.dot",
       [](os::THandle, os::THandle writing) {
         return os::FileKind(writing) == os::TFileKind::Unknown ? -1 : 0;
       }},
  };
  for (const Case& c : cases) {
    Reset();
    Fake().Files["map.txt"].Bytes = "page map";
    Fake().Files["out.dot"].Bytes = "graph";
    os::THandle reading = os::InvalidHandle;
    os::THandle writing = os::InvalidHandle;
    ASSERT_EQ(os::OpenForReading("map.txt", &reading), 0);
    ASSERT_EQ(os::CreateForWriting("out.dot", &writing), 0);
    ASSERT_EQ(os::WriteBytes(writing, "ab", 2), 0);
    // Not right after the write, where a close is started on purpose.
    os::FileKind(reading);
    PendingIoError = os::DiskFull;

    int32_t code = 0;
    EXPECT_NONFATAL_FAILURE(code = c.start(reading, writing),
                            "started while code 112");
    EXPECT_NE(code, 0) << c.call << ": refused";
    EXPECT_EQ(Fake().Journal.back(),
              std::string(c.call) + " refused, 112 pending");

    // Nothing of it happened: the files and handles are as they were.
    PendingIoError = 0;
    EXPECT_EQ(Fake().Files["out.dot"].Bytes, "ab") << c.call;
    char buffer[16];
    std::size_t got = 0;
    EXPECT_EQ(os::ReadBytes(reading, buffer, sizeof buffer, &got), 0);
    EXPECT_EQ(std::string(buffer, got), "page map") << c.call;
    EXPECT_EQ(os::WriteBytes(writing, "c", 1), 0) << c.call;
    EXPECT_EQ(os::CloseFile(writing), 0) << c.call;
    EXPECT_EQ(Fake().Files["out.dot"].Bytes, "abc") << c.call;
    EXPECT_EQ(os::CloseFile(reading), 0) << c.call;
  }
}

}  // namespace
}  // namespace webvane
