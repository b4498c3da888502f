// How a name of the page map is shown in a picture: every picture the
// project draws decides the character set of a DOT file here, and shows
// each name through here.

#ifndef WEBVANE_DRAW_DISPLAY_TEXT_H_
#define WEBVANE_DRAW_DISPLAY_TEXT_H_

#include <string>
#include <string_view>

namespace webvane {

enum class TNameEncoding { Utf8, Windows1252 };

// One decision for a whole file: UTF-8 when its bytes are valid UTF-8 as a
// whole, else Windows-1252, the link checker's own.
TNameEncoding DecideEncoding(std::string_view bytes);

// The name in UTF-8, read in the given encoding, each control character
// (0 to 31, 127 and, in either encoding, 128 to 159) and each bidi control
// that would turn the text around shown as a visible character, so that
// the result is valid in XML and can be seen as it is.
std::string DisplayName(std::string_view raw, TNameEncoding encoding);

}  // namespace webvane

#endif  // WEBVANE_DRAW_DISPLAY_TEXT_H_
