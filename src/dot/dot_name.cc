#include "dot/dot_name.h"

#include <cstddef>

#include "failure/io_check.h"
#include "platform/find_bytes.h"

namespace webvane {

void WriteDotName(TTextFile& file, std::string_view name) {
  if (name.starts_with('%')) {
    file.Write("\\");
    CheckIoError();
  }
  const char* next = name.data();
  const char* end = next + name.size();
  while (true) {
    // The run that needs no escaping goes out as it stands: most names are
    // one such run.
    const char* special = FindFirstOf<'"', '\\', '\0'>(next, end);
    if (special != next) {
      file.Write({next, static_cast<std::size_t>(special - next)});
      CheckIoError();
    }
    if (special == end) return;
    const char escape[] = {'\\', *special == '\0' ? '0' : *special};
    file.Write({escape, sizeof escape});
    CheckIoError();
    next = special + 1;
  }
}

}  // namespace webvane
