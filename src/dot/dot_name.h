// Names as they stand between double quotes in a DOT file.

#ifndef WEBVANE_DOT_DOT_NAME_H_
#define WEBVANE_DOT_DOT_NAME_H_

#include <string_view>

#include "platform/text_file.h"

namespace webvane {

// Writes name to file as it must stand between double quotes in DOT,
// however long, each piece checked as it is written. Only ", \ and NUL are
// escaped, as a backslash and the byte that stands for them: a quote would
// end the name, a backslash could escape the closing quote, and GraphViz
// stops reading a line at a raw NUL, so the rest of the line would be read
// as statements. GraphViz keeps \0 as written, so \0 stands for NUL only to
// a reader that undoes these escapes. A name that begins with % gets a
// backslash before it: GraphViz takes such a name, quoted or not, for one of
// its own internal names and draws it as %3 or the like; % anywhere else is
// harmless.
void WriteDotName(TTextFile& file, std::string_view name);

}  // namespace webvane

#endif  // WEBVANE_DOT_DOT_NAME_H_
