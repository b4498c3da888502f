// One run of webvane-draw: from a page map to its DOT file, its log and
// its pictures, with the status the process ends with.

#ifndef WEBVANE_DRAW_DRAW_RUN_H_
#define WEBVANE_DRAW_DRAW_RUN_H_

#include <string>
#include <vector>

namespace webvane {

// The words after the program's name; gives the exit status (draw_status.h).
int RunDraw(const std::vector<std::string>& arguments);

}  // namespace webvane

#endif  // WEBVANE_DRAW_DRAW_RUN_H_
