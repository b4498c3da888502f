#include "platform/copy_bytes.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <string>

namespace webvane {
namespace {

// Bytes that differ from their neighbours, so that a move to the wrong
// place shows.
std::string Pattern(std::size_t length) {
  std::string text(length, '\0');
  for (std::size_t i = 0; i < length; ++i) {
    text[i] = static_cast<char>('A' + i % 53);
  }
  return text;
}

// Every length through each way of moving (none, 1 to 3 bytes, blocks of 4,
// 8, 16 and 32 from both ends, the loop over 32s and its tail), each stretch
// alone in memory of its own: the sanitizer build catches a read or write
// outside it.
TEST(CopyBytes, CopiesEveryLengthAndNothingOutside) {
  for (std::size_t length = 0; length <= 200; ++length) {
    std::string text = Pattern(length);
    std::unique_ptr<char[]> from(new char[length]);
    std::unique_ptr<char[]> to(new char[length]);
    text.copy(from.get(), length);
    CopyBytes(to.get(), from.get(), length);
    EXPECT_EQ(std::string(to.get(), length), text) << "length " << length;
  }
}

// A text moved to the front of its own storage, from every distance: each
// byte is read before a move can reach it.
TEST(CopyBytes, MovesATextToTheFrontOfItsOwnStorage) {
  for (std::size_t length = 0; length <= 200; length += 7) {
    for (std::size_t distance : {0, 1, 3, 8, 15, 16, 17, 31, 32, 33, 64, 65}) {
      std::string storage = Pattern(distance + length);
      std::string text = storage.substr(distance);
      CopyBytes(storage.data(), storage.data() + distance, length);
      EXPECT_EQ(storage.substr(0, length), text)
          << "length " << length << ", distance " << distance;
    }
  }
}

}  // namespace
}  // namespace webvane
