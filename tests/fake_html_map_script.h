// A stand-in for the HTML map's bundled script in the unit tests: a short
// script and style with made-up hashes, or none, as a test chooses.

#ifndef WEBVANE_TESTS_FAKE_HTML_MAP_SCRIPT_H_
#define WEBVANE_TESTS_FAKE_HTML_MAP_SCRIPT_H_

namespace webvane::fake {

// True (the default): the build had npm. False: the build made without it.
extern bool HtmlMapBundled;

}  // namespace webvane::fake

#endif  // WEBVANE_TESTS_FAKE_HTML_MAP_SCRIPT_H_
