// A preload library for the out-of-memory tests: memory that runs out at a
// chosen request of the program under test, for good, as in a heap that
// can grow no more.
//
// WEBVANE_SHORT_MEMORY=<n>: from the n-th request for memory on, the heap
// grows no more: a request is granted only where it fits into what the
// process held at its most before then, less what it holds now. Memory
// freed at any time, before that request or after, can so be had again;
// nothing beyond it can. The process's first request is refused: memory was
// already short when it started. That one is the C++ runtime's own reserve
// for raising exceptions, made before anything else asks, so that a failure
// has no memory to be raised in but what the program set aside itself.
//
// WEBVANE_MEMORY_REQUESTS names a file that receives, when the process ends
// through exit, the number of requests it made: how far a test must go to
// have memory run out at each of them.
//
// Requests are calls of malloc, calloc and realloc (one that grows a block
// beyond its room); the C library's own functions (__libc_malloc and the
// like) serve them, so that no lookup of the next definition allocates.

#include <fcntl.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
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
std::size_t Held = 0;      // bytes in blocks handed out and not yet freed
std::size_t MostHeld = 0;  // the heap's size: Held at its most before then

// Read at the first request, which comes before any constructor of ours.
void ReadRule() {
  static bool read = false;
  if (read) return;
  read = true;
  if (const char* rule = std::getenv("WEBVANE_SHORT_MEMORY")) {
    RunsOutAt = std::strtol(rule, nullptr, 10);
  }
}

// Whether a request for size more bytes is to be granted.
bool Granted(std::size_t size) {
  ReadRule();
  if (RunsOutAt <= 0) return true;
  ++Requests;
  if (Requests == 1) return false;
  if (Requests >= RunsOutAt) RunOut = true;
  if (!RunOut) return true;
  return size <= MostHeld - std::min(Held, MostHeld);
}

void NoteTaken(void* block) {
  if (block == nullptr) return;
  Held += malloc_usable_size(block);
  if (!RunOut) MostHeld = std::max(MostHeld, Held);
}

void NoteFreed(void* block) {
  if (block != nullptr) Held -= std::min(Held, malloc_usable_size(block));
}

__attribute__((destructor)) void Finish() {
  const char* report = std::getenv("WEBVANE_MEMORY_REQUESTS");
  if (report == nullptr) return;
  int out = open(report, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (out < 0) return;
  dprintf(out, "%ld\n", Requests);
  close(out);
}

}  // namespace

extern "C" {

void* malloc(std::size_t size) {
  if (!Granted(size)) return nullptr;
  void* block = __libc_malloc(size);
  NoteTaken(block);
  return block;
}

void* calloc(std::size_t count, std::size_t size) {
  std::size_t bytes = 0;
  if (__builtin_mul_overflow(count, size, &bytes)) return nullptr;
  if (!Granted(bytes)) return nullptr;
  void* block = __libc_calloc(count, size);
  NoteTaken(block);
  return block;
}

void* realloc(void* block, std::size_t size) {
  if (block == nullptr) return malloc(size);
  std::size_t had = malloc_usable_size(block);
  // Within the block's own room nothing more is asked of the heap.
  if (size > had && !Granted(size)) return nullptr;
  void* moved = __libc_realloc(block, size);
  if (moved == nullptr) return nullptr;
  Held -= std::min(Held, had);
  NoteTaken(moved);
  return moved;
}

void free(void* block) {
  NoteFreed(block);
  __libc_free(block);
}

}  // extern "C"
