#include "dot/graph_file.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "failure/io_check.h"
#include "tests/test_util.h"

namespace webvane {
namespace {

using Lines = std::vector<std::string>;
using GraphFile = TFakeOsTest;

// An entry of which the graph uses only the first two fields.
TXENUEntry Link(std::string origin, std::string target) {
  return {std::move(origin), std::move(target), "200", "Title", "Date"};
}

std::string Graph(TConsole& console, const std::vector<TXENUEntry>& entries,
                  std::string_view name, std::string_view root) {
  TGraphFile graph;
  CreateGraphFile(graph, name, console.Output);
  WriteGraphHead(graph);
  for (const TXENUEntry& entry : entries) WriteEdgeLine(graph, entry, root);
  WriteGraphFoot(graph);
  CloseGraphFile(graph);
  return name.empty() ? fake::Os().Output
                      : fake::Os().Files[std::string(name)].Bytes;
}

TEST_F(GraphFile, WritesHeadOneEdgePerEntryAndFoot) {
  struct Case {
    std::vector<TXENUEntry> entries;
    std::string edges;
    const char* why;
  } cases[] = {
      {{}, "", "no edge at all"},
      {{Link("", "")}, "  \"\" -> \"\";\r\n", "two empty names"},
      {{Link(" r/a ", "r/b"), Link(" r/a ", "r/b")},
       "  \"a\" -> \"b\";\r\n  \"a\" -> \"b\";\r\n",
       "shortened; a repeated line is a repeated edge"},
      {{Link("r/q\"x", "C:\\dir\\")},
       "  \"q\\\"x\" -> \"C:\\\\dir\\\\\";\r\n",
       "quote and backslash escaped"},
  };
  for (const Case& c : cases) {
    Reset();
    EXPECT_EQ(Graph(Console(), c.entries, "out.dot", "r/"),
              "digraph G\r\n{\r\n" + c.edges + "}\r\n")
        << c.why;
  }
}

TEST_F(GraphFile, EveryWriteButTheLastIsOneFullBlockEvenForLongNames) {
  // Lines that fit the room left in the block and lines that do not, with
  // and without bytes to escape, so that lines and escapes meet the end of
  // a block at many places.
  std::vector<TXENUEntry> entries;
  std::string edges;
  for (std::size_t length : {1, 40, 100, 127, 128, 129, 300}) {
    std::string plain(length, 'n');
    std::string special(length, '\\');
    special[length / 2] = '\0';
    std::string escaped;
    for (char c : special) escaped += {'\\', c == '\0' ? '0' : c};
    entries.push_back(Link("r/" + plain, "x"));
    entries.push_back(Link("r/a\"" + special + "z", "r/" + plain));
    edges += "  \"" + plain + "\" -> \"x\";\r\n";
    edges += "  \"a\\\"" + escaped + "z\" -> \"" + plain + "\";\r\n";
  }
  entries.push_back(Link("a", "b"));
  edges += "  \"a\" -> \"b\";\r\n";
  std::string bytes = Graph(Console(), entries, "out.dot", "r/");
  EXPECT_EQ(bytes, "digraph G\r\n{\r\n" + edges + "}\r\n");
  Lines writes = Fake().Calls("write");
  ASSERT_EQ(writes.size(), (bytes.size() + 127) / 128);
  for (std::size_t i = 0; i + 1 < writes.size(); ++i) {
    EXPECT_EQ(writes[i], "write out.dot 128") << "write " << i;
  }
  EXPECT_EQ(writes.back(),
            "write out.dot " + std::to_string(bytes.size() % 128));
}

// Every piece the writer writes is checked where it is written: a device
// takes each piece as a write of its own, and each write refused in turn
// stops the writer there. The names bring in every kind of piece: a
// leading backslash, runs between escapes, escapes, and a name longer than
// a block.
TEST_F(GraphFile, EachRefusedWriteStopsTheWriterThere) {
  ExpectEachWriteCheckedInItsStep("con", [this] {
    Fake().Files["con"].Kind = os::TFileKind::Character;
    auto graph = std::make_shared<TGraphFile>();
    TTextFile* output = &Console().Output;
    TStepRun run;
    run.Steps = {
        [=] {
          CreateGraphFile(*graph, "con", *output);
          CheckIoError();
        },
        [=] { WriteGraphHead(*graph); },
        [=] {
          WriteEdgeLine(*graph, Link("r/%a\"b\\\"c", std::string("r/d\0e", 5)),
                        "r/");
        },
        [=] { WriteEdgeLine(*graph, Link("r/", std::string(300, 'n')), "r/"); },
        [=] { WriteGraphFoot(*graph); },
    };
    run.CleanUp = [=] {
      if (IsGraphFileOpen(*graph)) CloseGraphFile(*graph);
    };
    return run;
  });
}

TEST_F(GraphFile, ACharacterDeviceGetsEveryLineBeforeTheCallReturns) {
  Fake().Files["con"].Kind = os::TFileKind::Character;
  const std::string& bytes = Fake().Files["con"].Bytes;
  TGraphFile graph;
  CreateGraphFile(graph, "con", Console().Output);
  WriteGraphHead(graph);
  EXPECT_EQ(bytes, "digraph G\r\n{\r\n");
  WriteEdgeLine(graph, Link("r/a", "r/b\"c"), "r/");
  EXPECT_EQ(bytes, "digraph G\r\n{\r\n  \"a\" -> \"b\\\"c\";\r\n");
  WriteGraphFoot(graph);
  EXPECT_TRUE(bytes.ends_with(";\r\n}\r\n"));
  std::size_t writes = Fake().Calls("write").size();
  CloseGraphFile(graph);
  EXPECT_EQ(Fake().Calls("write").size(), writes) << "nothing held back";
}

TEST_F(GraphFile, AnEmptyNameWritesThroughStandardOutputAndLeavesItOpen) {
  Console().Output.WriteLine("-> Writing GraphViz Header");
  EXPECT_EQ(Graph(Console(), {Link("a", "b")}, "", ""),
            "-> Writing GraphViz Header\r\n"
            "digraph G\r\n{\r\n  \"a\" -> \"b\";\r\n}\r\n");
  EXPECT_EQ(Fake().Calls("create"), Lines{});
  EXPECT_EQ(Fake().Calls("close"), Lines{});
  Console().Output.WriteLine("=> Done");
  Console().Output.Flush();
  EXPECT_TRUE(Fake().Output.ends_with("}\r\n=> Done\r\n"));
}

}  // namespace
}  // namespace webvane
