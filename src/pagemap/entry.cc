#include "pagemap/entry.h"

#include "failure/io_check.h"
#include "platform/find_bytes.h"

namespace webvane {

std::string_view TakeField(std::string_view& remainder) {
  remainder = Trimmed(remainder);
  const char* first = remainder.data();
  const char* last = first + remainder.size();
  const char* end = FindFirstOf<'\t'>(first, last);
  // The TAB, where there is one, belongs to neither side.
  const char* rest = end + (end != last);
  remainder = std::string_view(rest, static_cast<std::size_t>(last - rest));
  return std::string_view(first, static_cast<std::size_t>(end - first));
}

void ParseEntry(std::string_view line, TXENUEntry& entry) {
  std::string_view remainder = line;
  // Each field keeps its storage where the text fits: after the first
  // lines hardly a field asks for memory.
  Allocating([&] {
    entry.OriginPage.assign(TakeField(remainder));
    entry.LinkToPage.assign(TakeField(remainder));
    entry.LinkToPageStatus.assign(TakeField(remainder));
    entry.LinkToPageTitle.assign(TakeField(remainder));
    entry.OriginPageDate.assign(TakeField(remainder));
  });
}

}  // namespace webvane
