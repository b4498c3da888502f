// The statuses webvane-draw ends with. 1 and 2 are webvane's own, passed
// on; the drawing program's are 3 and up, the same on both systems and
// below 126 (Wine hands a Unix caller the low byte only, and shells keep
// 126 and up for themselves). The manual page lists each with one row.

#ifndef WEBVANE_DRAW_DRAW_STATUS_H_
#define WEBVANE_DRAW_DRAW_STATUS_H_

namespace webvane {

enum TDrawStatus : int {
  Drawn = 0,              // every file it says it wrote is there, whole
  WebvaneFailed = 1,      // webvane reported a failure (its log is shown)
  WebvaneRefused = 2,     // webvane refused the run (its log is shown)
  UsageRefused = 3,       // no page map named, more than two words, or no
                          // root URL to be had from the page map
  PageMapMissing = 4,     // the page map cannot be found or read
  WrongExport = 5,        // another export, or not a page map at all
  NamedLikeOutput = 6,    // the page map has one of its outputs' names
  WebvaneNotStarted = 7,  // no webvane found, or it could not be started
  WebvaneCrashed = 8,     // webvane ended with no status of its own
  OutputNotWritten = 9,   // a file could not be written or replaced
  EmptyGraph = 10,        // the page map holds no link: nothing to draw
  GraphvizMissing = 11,   // the DOT file is ready; GraphViz is not here,
                          // and no HTML map could be written either
  GraphvizFailed = 12,    // GraphViz ended with a status not 0
  GraphvizCrashed = 13,   // GraphViz ended with no status of its own
};

}  // namespace webvane

#endif  // WEBVANE_DRAW_DRAW_STATUS_H_
