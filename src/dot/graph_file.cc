#include "dot/graph_file.h"

#include "dot/shorten_url.h"
#include "failure/io_check.h"

namespace webvane {

void CreateGraphFile(TGraphFile& graph, std::string_view name,
                     TConsole& console) {
  if (name.empty()) {
    graph.File = &console.Output;
    return;
  }
  Allocating([&] { graph.Own.Create(name, console); });
  CheckIoError();
  graph.File = &graph.Own;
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
  // Most pieces only fill the buffer; those cannot fail.
  auto write = [&file](std::string_view piece) {
    if (file.Write(piece).ReachedSystem) CheckIoError();
  };
  write("  \"");
  WriteEscaped(file, ShortenUrl(entry.OriginPage, root));
  write("\" -> \"");
  WriteEscaped(file, ShortenUrl(entry.LinkToPage, root));
  write("\";\r\n");
}

void WriteGraphFoot(TGraphFile& graph) {
  graph.File->WriteLine("}");
  CheckIoError();
}

bool IsGraphFileOpen(const TGraphFile& graph) { return graph.File != nullptr; }

void CloseGraphFile(TGraphFile& graph) {
  TTextFile* file = graph.File;
  graph.File = nullptr;
  file->Close();
  CheckIoError();
}

}  // namespace webvane
