// The HTML map's script and style in a build made without npm: none, and
// webvane-draw says it cannot write the HTML map.
#include "draw/html_map_script.h"

namespace webvane {

std::string_view HtmlMapScript() { return {}; }
std::string_view HtmlMapScriptHash() { return {}; }
std::string_view HtmlMapStyle() { return {}; }
std::string_view HtmlMapStyleHash() { return {}; }

}  // namespace webvane
