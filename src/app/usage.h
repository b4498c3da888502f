// The banner, the usage text and the name the tool shows for itself.

#ifndef WEBVANE_APP_USAGE_H_
#define WEBVANE_APP_USAGE_H_

#include <string_view>

#include "failure/io_check.h"
#include "platform/text.h"
#include "platform/text_file.h"

namespace webvane {

// Writes one line to the standard output and checks it. Inlined, so that
// each message has a check site of its own.
[[gnu::always_inline]] inline void Say(std::string_view line) {
  StandardOutput().WriteLine(line);
  CheckIoError();
}

void WriteBanner();

// The seven lines shown after a refused run.
void WriteUsage();

// The program file's name from its full path, without folder and without
// its last extension, in the letter case the system reports.
TText ProgramName(const char* module_path);

}  // namespace webvane

#endif  // WEBVANE_APP_USAGE_H_
