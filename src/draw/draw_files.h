// The files of one run: the page map, the outputs beside it under the name
// webvane gives the DOT file, and the temporary files beside them.

#ifndef WEBVANE_DRAW_DRAW_FILES_H_
#define WEBVANE_DRAW_DRAW_FILES_H_

#include <string>
#include <string_view>

namespace webvane {

struct TDrawFiles {
  // The page map's folder as given, ending in a separator; empty for the
  // current folder.
  std::string Folder;
  // File names in Folder.
  std::string PageMap;
  std::string Dot;
  std::string Log;
  std::string Svg;
  std::string Html;
  // Held only while the run works: webvane's DOT file before it is known
  // whole, the tree given to GraphViz, GraphViz's picture before it is
  // known whole, the HTML map before it is written whole.
  std::string DotPart;
  std::string TreePart;
  std::string SvgPart;
  std::string HtmlPart;

  std::string Path(const std::string& name) const { return Folder + name; }
};

// The outputs take the page map's name without its last extension,
// lower-cased as webvane lower-cases a parameter (os::LowerCaseName):
// "MySite.txt" gives "mysite.dot", "mysite.log", "mysite.svg",
// "mysite.html".
TDrawFiles DrawFilesFor(std::string_view page_map_path);

// Whether the page map has the name of an output or a temporary file, in
// any letter case: the run would overwrite it, and webvane too looks a
// name up in any letter case.
bool HasOutputName(const TDrawFiles& files);

}  // namespace webvane

#endif  // WEBVANE_DRAW_DRAW_FILES_H_
