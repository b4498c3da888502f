// Where the drawing program finds the programs it starts. Only folders
// that cannot depend on where the user stands are searched: never the
// current folder, the page map's folder, or an empty or relative PATH
// entry, any of which would run a program a downloaded folder put there.

#ifndef WEBVANE_DRAW_PROGRAM_SEARCH_H_
#define WEBVANE_DRAW_PROGRAM_SEARCH_H_

#include <string>
#include <vector>

namespace webvane {

// The PATH's absolute entries in order, quotes around an entry dropped,
// each ending in a separator.
std::vector<std::string> PathFolders();

// webvane in the drawing program's own folder, else the first on the
// PATH; empty when none.
std::string FindWebvane();

// GraphViz's dot: the first on the PATH, else in GraphViz's install
// folders; empty when none.
std::string FindGraphviz();

// The folders FindGraphviz searches, in order, for the sentence that says
// it found none.
std::vector<std::string> GraphvizSearchFolders();

}  // namespace webvane

#endif  // WEBVANE_DRAW_PROGRAM_SEARCH_H_
