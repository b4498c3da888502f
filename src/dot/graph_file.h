// The DOT file: head, one edge line per page-map line, foot.
//
// Every piece written is checked at once: a refused write raises
// EInOutError, and the text of that write and the rest of its block are
// lost.

#ifndef WEBVANE_DOT_GRAPH_FILE_H_
#define WEBVANE_DOT_GRAPH_FILE_H_

#include <string_view>

#include "pagemap/entry.h"
#include "platform/text_file.h"

namespace webvane {

// Not copyable (TTextFile is not): File may point into the object itself.
struct TGraphFile {
  // The file created under the DOT file's name; unused for an empty name.
  TTextFile NamedFile;
  // The file written to: NamedFile, or the standard output; null while
  // none is open.
  TTextFile* File = nullptr;
};

// Creates or empties the named file; an empty name writes the graph to
// standard_output, through its stream and buffer. A refused creation
// leaves its code for the caller's check; with 32 the result names the
// standard streams that write the file.
os::TStandardStreams CreateGraphFile(TGraphFile& graph, std::string_view name,
                                     TTextFile& standard_output);

void WriteGraphHead(TGraphFile& graph);

// One edge from the entry's OriginPage to its LinkToPage, both shortened
// against root.
void WriteEdgeLine(TGraphFile& graph, const TXENUEntry& entry,
                   std::string_view root);

void WriteGraphFoot(TGraphFile& graph);

bool IsGraphFileOpen(const TGraphFile& graph);

// Writes out what the buffer holds and releases the file (the standard
// output stays open). Attempted once, whatever the outcome.
void CloseGraphFile(TGraphFile& graph);

}  // namespace webvane

#endif  // WEBVANE_DOT_GRAPH_FILE_H_
