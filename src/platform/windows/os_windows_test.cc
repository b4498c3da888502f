// The Windows side of the seam, where it differs from the other.

#include <gtest/gtest.h>
#include <windows.h>

#include "platform/os.h"
#include "tests/test_util.h"

namespace webvane {
namespace {

// A file a standard stream has open is refused with 32, and the refused
// open leaves no handle behind: afterwards the file can be had alone. The
// stream's handle only reads and shares all, so that no sharing violation
// refuses the open before the tool looks at the stream.
TEST(WindowsOs, AFileAStandardStreamHasOpenIsRefusedAndLeftClosed) {
  TTempDir folder;
  for (DWORD stream : {STD_OUTPUT_HANDLE, STD_ERROR_HANDLE}) {
    for (bool create : {false, true}) {
      const char* what = stream == STD_OUTPUT_HANDLE
                             ? (create ? "output, create" : "output, open")
                             : (create ? "error, create" : "error, open");
      WriteFileBytes("log.txt", "kept");
      HANDLE log =
          CreateFileA("log.txt", GENERIC_READ,
                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
      ASSERT_NE(log, INVALID_HANDLE_VALUE);
      HANDLE saved = GetStdHandle(stream);
      SetStdHandle(stream, log);
      os::THandle handle = os::InvalidHandle;
      int32_t code = create ? os::CreateForWriting("log.txt", &handle)
                            : os::OpenForReading("log.txt", &handle);
      SetStdHandle(stream, saved);
      CloseHandle(log);

      EXPECT_EQ(code, 32) << what;
      HANDLE alone =
          CreateFileA("log.txt", GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
      EXPECT_NE(alone, INVALID_HANDLE_VALUE)
          << what << ": a handle of the refused open is left";
      if (alone != INVALID_HANDLE_VALUE) CloseHandle(alone);
      EXPECT_EQ(FileBytes("log.txt"), "kept") << what;
    }
  }
}

}  // namespace
}  // namespace webvane
