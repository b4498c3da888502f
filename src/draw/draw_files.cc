/*
 * Splits the page map's path into its folder and file name, and derives every output and temporary
 * name from the file name's stem, lower-cased. HasOutputName then compares the lower-cased
 * page-map name with each of those names.
 */
#include "draw/draw_files.h"

#include "platform/draw_os.h"

namespace webvane {

TDrawFiles DrawFilesFor(std::string_view page_map_path) {
  TDrawFiles files;
  std::size_t name_start = page_map_path.find_last_of(os::PathSeparators);
  // Example: for "a b/my.site.TXT" the last separator is at 3, so Folder is "a b/", PageMap is
  // "my.site.TXT", and the stem below is "my.site".
  name_start = name_start == std::string_view::npos ? 0 : name_start + 1;
  files.Folder = page_map_path.substr(0, name_start);
  files.PageMap = page_map_path.substr(name_start);
  std::string_view stem = files.PageMap;
  // A name that only begins with a dot has no extension to drop.
  std::size_t dot = stem.rfind('.');
  if (dot != std::string_view::npos && dot > 0) stem = stem.substr(0, dot);
  std::string base = os::LowerCaseName(stem);
  files.Dot = base + ".dot";
  files.Log = base + ".log";
  files.Svg = base + ".svg";
  files.Html = base + ".html";
  files.DotPart = base + ".dot.part";
  files.TreePart = base + "-tree.dot.part";
  files.SvgPart = base + ".svg.part";
  files.HtmlPart = base + ".html.part";
  return files;
}

bool HasOutputName(const TDrawFiles& files) {
  std::string name = os::LowerCaseName(files.PageMap);
  for (const std::string* taken :
       {&files.Dot, &files.Log, &files.Svg, &files.Html, &files.DotPart,
        &files.TreePart, &files.SvgPart, &files.HtmlPart}) {
    if (name == *taken) return true;
  }
  return false;
}

}  // namespace webvane
