// The byte work of a conversion and nothing else, for the benchmark to
// count instructions against:
//
//   lean_to_dot PAGE_MAP GRAPH.dot ROOT
//
// What webvane must do with each line, written plainly in C++ with the same
// 16-byte SSE2 comparisons: the line found and copied without its CRs, its
// five fields cut and copied, the two names shortened and escaped into a
// buffer that goes out in 128-byte blocks. What it leaves out is everything
// else webvane does: no header test (the first line is skipped), no failure
// checks or reports, no file-name rules, no character devices, raw buffers
// rather than strings. It reads the whole page map at once. On a page map
// whose header webvane accepts it writes the same bytes.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

constexpr std::size_t Slack = 32;

template <char... Bytes>
unsigned Matches(const char* at) {
#if defined(__SSE2__)
  __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
  __m128i found = _mm_setzero_si128();
  ((found = _mm_or_si128(found, _mm_cmpeq_epi8(block, _mm_set1_epi8(Bytes)))),
   ...);
  return static_cast<unsigned>(_mm_movemask_epi8(found));
#else
  unsigned found = 0;
  for (unsigned i = 0; i < 16; ++i) {
    if (((at[i] == Bytes) || ...)) found |= 1u << i;
  }
  return found;
#endif
}

// The first of the bytes from first to last, or last. Every text searched
// here is followed by Slack readable bytes, so there is no short last step.
template <char... Bytes>
const char* Find(const char* first, const char* last) {
  for (; first < last; first += 32) {
    if (std::uint32_t found =
            Matches<Bytes...>(first) | Matches<Bytes...>(first + 16) << 16) {
      const char* at = first + __builtin_ctz(found);
      return at < last ? at : last;
    }
  }
  return last;
}

bool Blank(char byte) { return static_cast<unsigned char>(byte) <= 32; }

struct TFree {
  void operator()(char* bytes) const { std::free(bytes); }
};

// A text of at most Capacity bytes, with room for Slack bytes after it.
// Zeroed by calloc, which takes fresh pages from the system without
// setting them.
struct TBytes {
  static inline std::size_t Capacity = 0;
  std::unique_ptr<char, TFree> Storage{
      static_cast<char*>(std::calloc(Capacity + Slack, 1))};
  std::size_t Size = 0;

  std::string_view View() const { return {Storage.get(), Size}; }
};

void Assign(TBytes& text, const char* from, std::size_t size) {
  std::memcpy(text.Storage.get(), from, size);
  text.Size = size;
}

// Whether text begins with prefix, eight bytes a step.
bool BeginsWith(std::string_view text, std::string_view prefix) {
  if (prefix.size() > text.size()) return false;
  std::size_t at = 0;
  for (; at + 8 <= prefix.size(); at += 8) {
    std::uint64_t a = 0;
    std::uint64_t b = 0;
    std::memcpy(&a, text.data() + at, 8);
    std::memcpy(&b, prefix.data() + at, 8);
    if (a != b) return false;
  }
  for (; at < prefix.size(); ++at) {
    if (text[at] != prefix[at]) return false;
  }
  return true;
}

class TOutput {
 public:
  explicit TOutput(int descriptor) : Descriptor(descriptor) {}

  // Room for size bytes at the end of what is held.
  char* Room(std::size_t size) {
    if (Used + size > Buffer.size()) Buffer.resize(Used + size);
    return Buffer.data() + Used;
  }
  void Made(std::size_t size) {
    Used += size;
    std::size_t at = 0;
    for (; Used - at >= 128; at += 128) Write(Buffer.data() + at, 128);
    if (at > 0) {
      std::memmove(Buffer.data(), Buffer.data() + at, Used - at);
      Used -= at;
    }
  }
  void Put(std::string_view text) {
    std::memcpy(Room(text.size()), text.data(), text.size());
    Made(text.size());
  }
  void Close() { Write(Buffer.data(), Used); }

 private:
  void Write(const char* data, std::size_t size) {
    if (write(Descriptor, data, size) != static_cast<ssize_t>(size)) {
      std::exit(1);
    }
  }

  int Descriptor;
  std::vector<char> Buffer = std::vector<char>(1024);
  std::size_t Used = 0;
};

std::string_view TrimmedStart(std::string_view text) {
  std::size_t skip = 0;
  while (skip < text.size() && Blank(text[skip])) ++skip;
  return text.substr(skip);
}

std::string_view Shorten(std::string_view url, std::string_view root) {
  std::string_view name = TrimmedStart(url);
  while (!name.empty() && Blank(name.back())) name.remove_suffix(1);
  if (root.empty() || !BeginsWith(name, root)) return name;
  std::string_view rest = TrimmedStart(name.substr(root.size()));
  return rest.empty() ? root : rest;
}

// The name escaped at out, which has room for twice its size and one more.
char* Escape(std::string_view name, char* out) {
  if (name.starts_with('%')) *out++ = '\\';
  const char* first = name.data();
  const char* last = first + name.size();
  for (;;) {
    const char* special = Find<'"', '\\', '\0'>(first, last);
    std::memcpy(out, first, static_cast<std::size_t>(special - first));
    out += special - first;
    if (special == last) return out;
    *out++ = '\\';
    *out++ = *special == '\0' ? '0' : *special;
    first = special + 1;
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) return 2;
  int in = open(argv[1], O_RDONLY);
  int out_descriptor = open(argv[2], O_WRONLY | O_CREAT | O_TRUNC, 0644);
  struct stat status {};
  if (in < 0 || out_descriptor < 0 || fstat(in, &status) != 0) return 1;
  auto size = static_cast<std::size_t>(status.st_size);
  // No line or field is longer than the page map; the slack is set once.
  std::unique_ptr<char[]> input(new char[size + Slack]);
  std::memset(input.get() + size, 0, Slack);
  TBytes::Capacity = size;
  std::size_t got = 0;
  while (got < size) {
    ssize_t count = read(in, input.get() + got, size - got);
    if (count <= 0) return 1;
    got += static_cast<std::size_t>(count);
  }
  // With slack after it too: a name that is the root is searched in it.
  TBytes::Capacity = std::max(size, std::strlen(argv[3]));
  TBytes root_bytes;
  Assign(root_bytes, argv[3], std::strlen(argv[3]));
  std::string_view root = root_bytes.View();
  const char* next = input.get();
  const char* end = next + got;
  if (const void* stop = std::memchr(next, 26, got)) {
    end = static_cast<const char*>(stop);
  }

  TOutput out(out_descriptor);
  out.Put("digraph G\r\n{\r\n");
  TBytes line;
  TBytes fields[5];
  for (bool header = true; next < end; header = false) {
    // The line without its CRs, up to a LF or the end of the input.
    line.Size = 0;
    for (;;) {
      const char* stop = Find<'\n', '\r'>(next, end);
      std::size_t size = static_cast<std::size_t>(stop - next);
      std::memcpy(line.Storage.get() + line.Size, next, size);
      line.Size += size;
      next = stop + 1;
      if (stop == end || *stop == '\n') break;
      if (next < end && *next == '\n') {
        ++next;
        break;
      }
    }
    if (header) continue;
    // Five fields; blanks and TABs before a field are skipped, a field
    // that runs to the line's end loses its blanks there.
    const char* first = line.Storage.get();
    const char* last = first + line.Size;
    while (last != first && Blank(last[-1])) --last;
    for (TBytes& field : fields) {
      while (first != last && Blank(*first)) ++first;
      const char* tab = Find<'\t'>(first, last);
      Assign(field, first, static_cast<std::size_t>(tab - first));
      first = tab + (tab != last);
    }
    std::string_view origin = Shorten(fields[0].View(), root);
    std::string_view target = Shorten(fields[1].View(), root);
    char* start = out.Room(2 * (origin.size() + target.size()) + 16);
    char* made = start;
    std::memcpy(made, "  \"", 3);
    made = Escape(origin, made + 3);
    std::memcpy(made, "\" -> \"", 6);
    made = Escape(target, made + 6);
    std::memcpy(made, "\";\r\n", 4);
    out.Made(static_cast<std::size_t>(made + 4 - start));
  }
  out.Put("}\r\n");
  out.Close();
  return 0;
}
