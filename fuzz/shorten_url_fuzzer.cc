// Shortens a generated URL against a generated root, as the run does (the
// root trimmed and lower-cased like every parameter), and writes the name
// escaped into a real file. The first input byte gives the root's length, the
// next bytes are the root, the rest is the URL.

#include <cstdint>
#include <string>
#include <string_view>

#include "dot/dot_name.h"
#include "dot/shorten_url.h"
#include "failure/failures.h"
#include "failure/io_check.h"
#include "fuzz/fuzz_check.h"
#include "platform/text.h"
#include "platform/text_file.h"

namespace webvane::fuzz {
namespace {

std::string EscapedPath;

// The name as the DOT writer escapes it into a file.
std::string Escaped(std::string_view name) {
  try {
    TTextFile file;
    file.Create(EscapedPath);
    CheckIoError();
    WriteDotName(file, name);
    file.Close();
    CheckIoError();
  } catch (const EFailure& failure) {
    Fail("writing a regular file never fails", failure.MessageText());
  }
  return ReadWholeFile(EscapedPath);
}

// Reads escaped as the body of a DOT string: \", \\ and \0 stand for one
// byte, and so does \% at the start. False when a quote would end the
// string, a backslash would escape the closing quote, a raw NUL would end
// GraphViz's reading of the line, or the name begins with a bare %, which
// GraphViz takes for a name of its own.
bool Unescape(std::string_view escaped, std::string& name) {
  name.clear();
  if (escaped.starts_with('%')) return false;
  for (std::size_t i = 0; i < escaped.size(); ++i) {
    if (escaped[i] == '"' || escaped[i] == '\0') return false;
    if (escaped[i] == '\\') {
      if (i + 1 == escaped.size()) return false;
      char next = escaped[++i];
      bool percent_first = next == '%' && i == 1;
      if (next != '"' && next != '\\' && next != '0' && !percent_first) {
        return false;
      }
      name += next == '0' ? '\0' : next;
      continue;
    }
    name += escaped[i];
  }
  return true;
}

void CheckShortened(std::string_view url, std::string_view root,
                    std::string_view name) {
  std::string_view trimmed = Trimmed(url);
  if (name != root) {
    Expect(name.empty() || (!IsBlank(name.front()) && !IsBlank(name.back())),
           "a name never begins or ends with a blank", name);
  }
  bool begins_with_root = !root.empty() && trimmed.starts_with(root);
  if (!begins_with_root) {
    Expect(name == trimmed, "a URL outside the root is only trimmed", url);
    return;
  }
  std::string_view after_root = trimmed.substr(root.size());
  if (Trimmed(after_root).empty()) {
    Expect(name == root, "the root itself keeps its full text", url);
    return;
  }
  // What was cut off is the root and the blanks after it, nothing more.
  Expect(after_root.ends_with(name) && !name.empty(),
         "a URL below the root loses only the root", url);
  for (char c : after_root.substr(0, after_root.size() - name.size())) {
    Expect(IsBlank(c), "only blanks are cut after the root", url);
  }
}

void CheckEscaped(std::string_view name) {
  std::string escaped = Escaped(name);
  std::string undone;
  Expect(Unescape(escaped, undone),
         "no escaped name holds a bare quote or a raw NUL, begins with a bare "
         "%, or ends in an odd run of backslashes",
         escaped);
  Expect(undone == name, "undoing the escaping gives back the name", escaped);
}

}  // namespace
}  // namespace webvane::fuzz

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  webvane::fuzz::EscapedPath =
      webvane::fuzz::ScratchFolder({"name.txt"}) + "/name.txt";
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  using namespace webvane;
  using namespace webvane::fuzz;
  if (size == 0) return 0;
  std::string_view input(reinterpret_cast<const char*>(data) + 1, size - 1);
  std::string_view raw_root = input.substr(0, data[0]);
  std::string_view url = input.substr(raw_root.size());
  TText root = LowerCased(Trimmed(raw_root));

  std::string_view name = ShortenUrl(url, root);
  CheckShortened(url, root, name);
  CheckEscaped(name);
  // The raw bytes too: a name is escaped whatever it holds.
  CheckEscaped(input);
  return 0;
}
