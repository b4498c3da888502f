/*
 * Writes the graph through whichever text file graph.File points at: the named file the TGraphFile
 * owns, or the console's standard output. CreateGraphFile must come first. Each writer checks
 * every piece at once, so a refused write raises before the next piece.
 */
#include "dot/graph_file.h"

#include "dot/dot_name.h"
#include "dot/shorten_url.h"
#include "failure/io_check.h"
#include "failure/out_of_memory.h"
#include "platform/pending_io_error.h"

namespace webvane {

os::TStandardStreams CreateGraphFile(TGraphFile& graph, std::string_view name,
                                     TTextFile& standard_output) {
  if (name.empty()) {
    graph.File = &standard_output;
    return {};
  }
  os::TStandardStreams writers;
  Allocating([&] { writers = graph.NamedFile.Create(name); });
  // File is set only when the creation left no code pending, so after a refused creation
  // IsGraphFileOpen stays false.
  if (PendingIoError == 0) graph.File = &graph.NamedFile;
  return writers;
}

void WriteGraphHead(TGraphFile& graph) {
  graph.File->WriteLine("digraph G");
  CheckIoError();
  graph.File->WriteLine("{");
  CheckIoError();
}

void WriteEdgeLine(TGraphFile& graph, const TXENUEntry& entry,
                   std::string_view root) {
  TTextFile& file = *graph.File;
  file.Write("  \"");
  CheckIoError();
  WriteDotName(file, ShortenUrl(entry.OriginPage, root));
  file.Write("\" -> \"");
  CheckIoError();
  WriteDotName(file, ShortenUrl(entry.LinkToPage, root));
  file.Write("\";\r\n");
  CheckIoError();
}

void WriteGraphFoot(TGraphFile& graph) {
  graph.File->WriteLine("}");
  CheckIoError();
}

bool IsGraphFileOpen(const TGraphFile& graph) { return graph.File != nullptr; }

void CloseGraphFile(TGraphFile& graph) {
  TTextFile* file = graph.File;
  // File is cleared before the close, so a close that raises is never attempted a second time.
  graph.File = nullptr;
  // The standard output serves the whole process and stays open.
  if (file == &graph.NamedFile) {
    file->Close();
  } else {
    // Flush writes out everything the shared buffer holds, including console lines queued before
    // the graph.
    file->Flush();
  }
  CheckIoError();
}

}  // namespace webvane
