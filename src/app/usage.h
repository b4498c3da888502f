// The banner, the usage text and the name the tool shows for itself.

#ifndef WEBVANE_APP_USAGE_H_
#define WEBVANE_APP_USAGE_H_

#include <string_view>

#include "platform/console.h"

namespace webvane {

void WriteBanner(TConsole& console);

// The seven lines shown after a refused run.
void WriteUsage(TConsole& console);

// The program file's name from its full path, without folder and without
// its last extension, in the letter case the system reports. Looks into
// module_path.
std::string_view ProgramName(const char* module_path);

}  // namespace webvane

#endif  // WEBVANE_APP_USAGE_H_
