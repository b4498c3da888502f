// A preload library for the out-of-memory tests: memory that runs out at a
// chosen request of the program under test, for good. What is handed back
// afterwards can be had again, and nothing more, as in a heap that is full.
//
// WEBVANE_SHORT_MEMORY=<n>: the n-th request for memory and every later one
// is refused, except one that fits into the memory freed since the first
// refusal. The process's first request is refused as well: memory was
// already short when it started. That one is the C++ runtime's own reserve
// for raising exceptions, made before anything else asks, so that a failure
// has no memory to be raised in but what the program set aside itself.
//
// Requests are calls of malloc, calloc and realloc (one that grows a block
// beyond its room); the C library's own functions (__libc_malloc and the
// like) serve them, so that no lookup of the next definition allocates.

#include <malloc.h>

#include <cstddef>
#include <cstdlib>

extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* block, std::size_t size);
void __libc_free(void* block);
}

namespace {

long RunsOutAt = 0;  // 0: memory never runs out
long Requests = 0;
bool RunOut = false;
std::size_t HandedBack = 0;  // bytes freed since memory ran out

// Read at the first request, which comes before any constructor of ours.
void ReadRule() {
  static bool read = false;
  if (read) return;
  read = true;
  if (const char* rule = std::getenv("WEBVANE_SHORT_MEMORY")) {
    RunsOutAt = std::strtol(rule, nullptr, 10);
  }
}

// Whether the request of size bytes is to be granted.
bool Granted(std::size_t size) {
  ReadRule();
  if (RunsOutAt <= 0) return true;
  ++Requests;
  if (Requests == 1) return false;
  if (Requests >= RunsOutAt) RunOut = true;
  if (!RunOut) return true;
  if (size > HandedBack) return false;
  HandedBack -= size;
  return true;
}

void NoteFreed(void* block) {
  if (RunOut && block != nullptr) HandedBack += malloc_usable_size(block);
}

}  // namespace

extern "C" {

void* malloc(std::size_t size) {
  return Granted(size) ? __libc_malloc(size) : nullptr;
}

void* calloc(std::size_t count, std::size_t size) {
  std::size_t bytes = 0;
  if (__builtin_mul_overflow(count, size, &bytes)) return nullptr;
  return Granted(bytes) ? __libc_calloc(count, size) : nullptr;
}

void* realloc(void* block, std::size_t size) {
  if (block == nullptr) return malloc(size);
  // Within the block's own room nothing more is asked of the heap.
  if (size <= malloc_usable_size(block)) return __libc_realloc(block, size);
  if (!Granted(size)) return nullptr;
  NoteFreed(block);
  return __libc_realloc(block, size);
}

void free(void* block) {
  NoteFreed(block);
  __libc_free(block);
}

}  // extern "C"
