// The root URL: the part webvane cuts off the front of every name, taken
// from the page map when the user gives none.

#ifndef WEBVANE_DRAW_ROOT_URL_H_
#define WEBVANE_DRAW_ROOT_URL_H_

#include <string>
#include <string_view>
#include <vector>

namespace webvane {

// The first page of the page map's data lines (the page the link checker
// started from): the first origin page that is not empty; empty when none.
std::string_view FirstPage(const std::vector<std::string>& lines);

// The scheme, host (with its port) and "/" of url, lower-cased as webvane
// lower-cases its parameters where it matters for a URL (A to Z); empty
// when url names no scheme and host ("scheme://").
std::string SiteRoot(std::string_view url);

// The given root as webvane will use it: trimmed, A to Z lower-cased.
std::string RootAsWebvaneTakesIt(std::string_view root);

// Whether root stands at the start of the origin or the target of any data
// line: webvane then cuts it off that name.
bool RootCutsAnyUrl(const std::vector<std::string>& lines,
                    std::string_view root);

}  // namespace webvane

#endif  // WEBVANE_DRAW_ROOT_URL_H_
