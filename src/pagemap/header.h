// Accepting or refusing the first line of a page map.

#ifndef WEBVANE_PAGEMAP_HEADER_H_
#define WEBVANE_PAGEMAP_HEADER_H_

#include "pagemap/entry.h"

namespace webvane {

// Every field holds its own column name.
const TXENUEntry& ExpectedHeader();

// The first five column names of the link checker's later layout, which
// splits the status into a code and a text and adds columns after the
// title. Its first two columns mean what they mean in ExpectedHeader's.
const TXENUEntry& LaterHeader();

// True when the five fields match in order, each compared trimmed and
// lower-cased; stops at the first that differs.
bool SameEntry(const TXENUEntry& read, const TXENUEntry& expected);

// True when read is the header of either layout, each compared by
// SameEntry.
bool IsAcceptedHeader(const TXENUEntry& read);

}  // namespace webvane

#endif  // WEBVANE_PAGEMAP_HEADER_H_
