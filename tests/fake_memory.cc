// The program's memory for the unit tests, refused on request. Apart from
// the rest of the fake, so that no container's memory is seen paired with
// free() here.

#include <cstdlib>
#include <new>

#include "tests/fake_os.h"

namespace webvane::fake {

std::size_t RefuseAllocationsFrom = 0;

}  // namespace webvane::fake

void* operator new(std::size_t size) {
  std::size_t refused = webvane::fake::RefuseAllocationsFrom;
  if (refused != 0 && size >= refused) throw std::bad_alloc();
  if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
  throw std::bad_alloc();
}

void operator delete(void* memory) noexcept { std::free(memory); }

void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
