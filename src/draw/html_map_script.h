// The HTML map's script and style, bundled from web/ when this build was
// made with npm (web/tools/build.mjs writes their definitions); empty when
// it was made without.

#ifndef WEBVANE_DRAW_HTML_MAP_SCRIPT_H_
#define WEBVANE_DRAW_HTML_MAP_SCRIPT_H_

#include <string_view>

namespace webvane {

std::string_view HtmlMapScript();
std::string_view HtmlMapStyle();

// Each as the page's Content-Security-Policy allows it:
// 'sha256-BASE64' of the text between the element's tags.
std::string_view HtmlMapScriptHash();
std::string_view HtmlMapStyleHash();

}  // namespace webvane

#endif  // WEBVANE_DRAW_HTML_MAP_SCRIPT_H_
