// The HTML map: one self-contained page that lays the site out in the
// browser, with GraphViz compiled to WebAssembly, so that nothing needs to
// be installed to see it.

#ifndef WEBVANE_DRAW_HTML_MAP_H_
#define WEBVANE_DRAW_HTML_MAP_H_

#include <string>
#include <string_view>

#include "draw/display_text.h"
#include "draw/site_graph.h"

namespace webvane {

// False when this build was made without the page's scripts (npm was not
// there): the drawing program then says it cannot write the HTML map.
bool HtmlMapAvailable();

// The whole page for the graph; names reach it as data, never as markup.
std::string HtmlMap(const TSiteGraph& graph, TNameEncoding encoding,
                    std::string_view root_url);

}  // namespace webvane

#endif  // WEBVANE_DRAW_HTML_MAP_H_
