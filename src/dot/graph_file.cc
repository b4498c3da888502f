#include "dot/graph_file.h"

#include <cstring>

#include "dot/dot_name.h"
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

namespace {

constexpr std::string_view Open = "  \"", Arrow = "\" -> \"", Close = "\";\r\n";

char* CopyInto(char* out, std::string_view text) {
  std::memcpy(out, text.data(), text.size());
  return out + text.size();
}

// A line longer than the room, or for a character device: piece by piece,
// through the blocks. A function of its own, so that the common line keeps
// its registers to itself.
[[gnu::noinline]] void WriteEdgePieceByPiece(TTextFile& file,
                                             std::string_view origin,
                                             std::string_view target) {
  auto write = [&file](std::string_view piece) {
    if (file.Write(piece).ReachedSystem) CheckIoError();
  };
  write(Open);
  WriteEscaped(file, origin);
  write(Arrow);
  WriteEscaped(file, target);
  write(Close);
}

}  // namespace

void WriteEdgeLine(TGraphFile& graph, const TXENUEntry& entry,
                   std::string_view root) {
  TTextFile& file = *graph.File;
  std::string_view origin = ShortenUrl(entry.OriginPage, root);
  std::string_view target = ShortenUrl(entry.LinkToPage, root);
  // Counted at their most, without a scan of their own: the names are
  // looked at once, as they are copied.
  std::size_t most = Open.size() + EscapedRoom(origin.size()) + Arrow.size() +
                     EscapedRoom(target.size()) + Close.size();
  // A character device gets the line piece by piece, as it is written.
  if (file.PassesOnEveryWrite() || most > file.Room()) {
    WriteEdgePieceByPiece(file, origin, target);
    return;
  }
  // The common line: its pieces go straight into the buffer, checked once
  // for room and once when passed on.
  char* start = file.Free();
  char* out = CopyInto(start, Open);
  out = EscapeName(origin, out);
  out = CopyInto(out, Arrow);
  out = EscapeName(target, out);
  out = CopyInto(out, Close);
  if (file.Made(static_cast<std::size_t>(out - start)).ReachedSystem) {
    CheckIoError();
  }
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
