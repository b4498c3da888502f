// Accepting or refusing the first line of a page map.

#ifndef WEBVANE_PAGEMAP_HEADER_H_
#define WEBVANE_PAGEMAP_HEADER_H_

#include "pagemap/entry.h"

namespace webvane {

// Every field holds its own column name.
const TXENUEntry& ExpectedHeader();

// True when the five fields match in order, each compared trimmed and
// lower-cased; stops at the first that differs.
bool SameEntry(const TXENUEntry& read, const TXENUEntry& expected);

}  // namespace webvane

#endif  // WEBVANE_PAGEMAP_HEADER_H_
