#include "app/conversion.h"

#include <exception>
#include <string>
#include <vector>

#include "app/parameters.h"
#include "app/say.h"
#include "app/usage.h"
#include "dot/graph_file.h"
#include "failure/io_check.h"
#include "failure/out_of_memory.h"
#include "pagemap/entry.h"
#include "pagemap/header.h"
#include "pagemap/page_map.h"
#include "platform/command_line.h"
#include "platform/os.h"

namespace webvane {

namespace {

struct TRun {
  TText InputFileName;
  TText OutputFileName;
  TText RootUrl;
  TText Line;
  TXENUEntry Entry;
  TPageMap PageMap;
  TGraphFile GraphFile;
};

// Follows an open: the standard streams that already write the file get
// nothing more, then the open is checked. Always inlined: the address rule
// (io_check.h) gives each open a check site of its own.
[[gnu::always_inline]] inline void CheckOpen(TConsole& console,
                                             os::TStandardStreams writers) {
  console.Withdraw(writers);
  CheckIoError();
}

// The steps up to "=> Done"; true when the graph was written, false when
// the parameters or the header were refused.
bool Convert(TRun& run, TConsole& console) {
  WriteBanner(console);
  Say(console, "-> Checking Parameters");
  std::vector<std::string> parameters;
  Allocating([&] { parameters = ParameterList(); });
  if (!CheckParameters(parameters, run.InputFileName, run.OutputFileName,
                       run.RootUrl)) {
    Say(console, "-> Parameters Not Accepted");
    return false;
  }
  Say(console, "-> Parameters Accepted");

  Say(console, "-> Opening Input File");
  CheckOpen(console, OpenPageMap(run.PageMap, run.InputFileName));
  Say(console, "-> Input File Opened");

  Say(console, "-> Reading XENU Header");
  ReadPageMapLine(run.PageMap, run.Line);
  ParseEntry(run.Line, run.Entry);
  if (!IsAcceptedHeader(run.Entry)) {
    Say(console, "-> XENU Header Not Accepted");
    return false;
  }
  Say(console, "-> XENU Header Accepted");

  Say(console, "-> Opening Output File");
  CheckOpen(console,
            CreateGraphFile(run.GraphFile, run.OutputFileName, console.Output));
  Say(console, "-> Output File Opened");

  Say(console, "-> Writing GraphViz Header");
  WriteGraphHead(run.GraphFile);
  Say(console, "-> GraphViz Header Written");

  Say(console, "-> Writing GraphViz Entries");
  while (!AtPageMapEnd(run.PageMap)) {
    ReadPageMapLine(run.PageMap, run.Line);
    ParseEntry(run.Line, run.Entry);
    WriteEdgeLine(run.GraphFile, run.Entry, run.RootUrl);
  }
  Say(console, "-> GraphViz Entries Written");

  Say(console, "-> Writing GraphViz Footer");
  WriteGraphFoot(run.GraphFile);
  Say(console, "-> GraphViz Footer Written");

  Say(console, "=> Done");
  return true;
}

// One clean-up step. A failure in it takes the place of the one in flight;
// the steps after it still run.
template <class Step>
void CleanUp(std::exception_ptr& in_flight, Step&& step) {
  try {
    step();
  } catch (...) {
    in_flight = std::current_exception();
  }
}

}  // namespace

bool RunConversion(TConsole& console) {
  TRun run;
  bool graph_written = false;
  std::exception_ptr in_flight;
  try {
    graph_written = Convert(run, console);
  } catch (...) {
    in_flight = std::current_exception();
  }
  // The same closes end both roads: the DOT file first, then the page map.
  // Checked closes cannot live in destructors, which must not raise while a
  // failure is in flight.
  CleanUp(in_flight, [&] {
    if (IsGraphFileOpen(run.GraphFile)) CloseGraphFile(run.GraphFile);
  });
  CleanUp(in_flight, [&] {
    if (IsPageMapOpen(run.PageMap)) ClosePageMap(run.PageMap);
  });
  if (in_flight) std::rethrow_exception(in_flight);

  if (!graph_written) WriteUsage(console);
  return graph_written;
}

}  // namespace webvane
