/*
 * Gives the HTML map's script, style and their hashes as short fixed texts while HtmlMapBundled is
 * true, and each as an empty view once a test sets it false.
 */
#include "tests/fake_html_map_script.h"

#include "draw/html_map_script.h"

namespace webvane {

namespace fake {
bool HtmlMapBundled = true;
}  // namespace fake

std::string_view HtmlMapScript() {
  return fake::HtmlMapBundled ? "run();" : "";
}
std::string_view HtmlMapScriptHash() {
  return fake::HtmlMapBundled ? "'sha256-script'" : "";
}
std::string_view HtmlMapStyle() {
  return fake::HtmlMapBundled ? "body{margin:0}" : "";
}
std::string_view HtmlMapStyleHash() {
  return fake::HtmlMapBundled ? "'sha256-style'" : "";
}

}  // namespace webvane
