// The parameters of the process: the words the system hands over, or the
// words of a command line that arrives as one text.

#ifndef WEBVANE_PLATFORM_COMMAND_LINE_H_
#define WEBVANE_PLATFORM_COMMAND_LINE_H_

#include <string>
#include <vector>

namespace webvane {

// The words after the first (the program as it was invoked), stepping by
// the characters of the ANSI code page. Bytes 1 to 32 separate words. A
// double quote opens a stretch, up to the next one or the end of the line,
// in which separators are ordinary; both quotes go and the stretch joins
// what stands around it (ab"c d"e is the one word abc de). A pair of quotes
// standing before a word is skipped, so "" alone is no word. A backslash is
// an ordinary character, also before a quote. The words end at the first
// empty one, which only the end of the line or a lone quote there gives.
std::vector<std::string> CommandLineParameters(const char* command_line);

// The parameters after the program's own name, from os::ParameterSource:
// its words as they are, or its command line split as above. May throw
// std::bad_alloc: the caller wraps it in Allocating.
std::vector<std::string> ParameterList();

}  // namespace webvane

#endif  // WEBVANE_PLATFORM_COMMAND_LINE_H_
