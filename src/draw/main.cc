// webvane-draw: from a page map to its DOT file and its picture.

#include "draw/draw_run.h"
#include "platform/draw_os.h"

int main(int argc, char** argv) {
  return webvane::RunDraw(webvane::os::DrawArguments(argc, argv));
}
