/*
 * Carries out one run of webvane-draw, from its arguments to the files beside the page map. It
 * reads and classifies the page map, settles the root URL, and runs webvane to turn the page map
 * into a DOT file. It then writes the HTML map from that graph and has GraphViz's dot draw the
 * SVG. Each step of TDrawRun returns Drawn or the run's status, Draw stops at the first other
 * status, and the steps hand their results on through the object's members. Each output is written
 * under a claimed temporary name, checked, moved over its final name and read back at the end, and
 * Run removes what temporary files remain.
 */
#include "draw/draw_run.h"

#include <cstdint>
#include <cstdio>
#include <limits>
#include <string_view>

#include "draw/display_text.h"
#include "draw/draw_files.h"
#include "draw/draw_status.h"
#include "draw/html_map.h"
#include "draw/link_status.h"
#include "draw/page_map_kind.h"
#include "draw/program_search.h"
#include "draw/root_url.h"
#include "draw/site_graph.h"
#include "draw/site_tree.h"
#include "draw/tree_dot.h"
#include "platform/draw_os.h"
#include "platform/os.h"

namespace webvane {

namespace {

// The largest size_t, given to os::ReadFileStart wherever a whole file is read.
constexpr std::size_t WholeFile = std::numeric_limits<std::size_t>::max();

const char GraphvizDownload[] = "https://graphviz.org/download/";
const char GraphvizMissingText[] =
    "GraphViz is not installed (webvane-draw looks for its dot on the PATH "
    "and in GraphViz's install folders)";
// GraphViz's time grows faster than the site: here 5,500 pages took 4 s,
// 55,000 about a quarter of an hour, and the user should not think the run
// hangs meanwhile.
constexpr std::size_t SlowPicturePages = 10'000;

void Say(std::string_view text) { os::WriteOutput(std::string(text) + "\n"); }

void Warn(std::string_view text) { os::WriteError(std::string(text) + "\n"); }

std::string Quoted(std::string_view name) {
  // Built up in place: g++ 12 at -O3 takes "\"" + std::string(name) for
  // an overlapping copy (-Wrestrict) and stops the release build.
  std::string quoted = "\"";
  quoted += name;
  quoted += '"';
  return quoted;
}

std::string CodeText(int32_t code) {
  return "system error " + std::to_string(code);
}

// How a crashed program ended, as its system numbers it: a POSIX signal
// is a small number, a Windows exception code never is.
std::string CrashText(uint32_t code) {
  // Example: 11 gives "signal 11", and 0x12345678 gives "0x12345678". Its eight hex digits, with
  // "0x" and the closing zero, fit the 16 bytes.
  if (code < 0x10000) return "signal " + std::to_string(code);
  char text[16];
  std::snprintf(text, sizeof text, "0x%08X", code);
  return text;
}

// A file GraphViz wrote to its end: the SVG's last element is closed.
bool IsWholeSvg(std::string_view svg) {
  // Trailing spaces, tabs and line ends are skipped before the check. An empty or all-blank file
  // is not whole.
  std::size_t end = svg.find_last_not_of(" \t\r\n");
  return end != std::string_view::npos &&
         svg.substr(0, end + 1).ends_with("</svg>");
}

// webvane's log in UTF-8, line by line: its texts are in the system's code
// page and may quote a page-map line with control bytes.
std::string LogForDisplay(std::string_view log) {
  // One encoding is decided for the whole log, so every line is read alike. Each line is indented
  // by two spaces and loses a final carriage return, which DisplayName would otherwise show as a
  // control picture. Example: "a\r\nb" gives "  a\n  b\n". A log that ends in a newline gives no
  // empty last line, because the loop stops once nothing is left.
  TNameEncoding encoding = DecideEncoding(log);
  std::string shown;
  while (!log.empty()) {
    std::size_t end = log.find('\n');
    std::string_view line = log.substr(0, end);
    if (line.ends_with('\r')) line.remove_suffix(1);
    shown += "  " + DisplayName(line, encoding) + "\n";
    if (end == std::string_view::npos) break;
    log.remove_prefix(end + 1);
  }
  return shown;
}

// One run's state. Picture means something only after Run. The Written entries point into this
// object's own strings, so each entry is valid only while the object lives.
class TDrawRun {
 public:
  explicit TDrawRun(const std::vector<std::string>& arguments)
      : Arguments(arguments) {}

  int Run() {
    int status = Draw();
    // Runs after every outcome of Draw, an early refusal included, so no temporary file that Claim
    // created stays behind unless it cannot be removed.
    RemoveTemporaryFiles();
    return status;
  }

  // What to open for the user when the run drew: the HTML map, else the
  // picture; empty when it did not draw.
  std::string Picture() const {
    if (!Drew) return std::string();
    return Files.Path(HtmlWritten ? Files.Html : Files.Svg);
  }

 private:
  int Draw() {
    // The run takes exactly one or two arguments, the first non-empty: the page map's path and,
    // optionally, the root URL.
    if (Arguments.empty() || Arguments.size() > 2 || Arguments[0].empty()) {
      Warn("Usage: webvane-draw PAGEMAP [ROOTURL]");
      Warn(
          "Draws the site of a page map that the link checker wrote with "
          "\"Export Page Map to TAB separated File\": NAME.dot, NAME.html and "
          "NAME.svg beside it. Drop the page map onto webvane-draw, or name "
          "it after the command.");
      return UsageRefused;
    }
    Files = DrawFilesFor(Arguments[0]);
    if (int status = ReadPageMap(); status != Drawn) return status;
    if (int status = TakeRoot(); status != Drawn) return status;
    if (int status = Convert(); status != Drawn) return status;
    // The HTML map is drawn from Graph and Encoding, which exist only once
    // the DOT file is in place, and needs no GraphViz, so it comes before
    // the SVG.
    if (int status = WriteHtmlMap(); status != Drawn) return status;
    if (int status = DrawSvg(); status != Drawn) return status;
    if (int status = CheckWritten(); status != Drawn) return status;
    // Written always starts with the DOT file, because PlaceDot adds it first. It holds two or
    // three names here, since without the HTML map DrawSvg returns Drawn only after adding the
    // SVG. Example: dot, html and svg give "mysite.dot, mysite.html and mysite.svg"; dot and html
    // give "mysite.dot and mysite.html".
    std::string files = Files.Dot;
    for (std::size_t i = 1; i < Written.size(); ++i) {
      files += (i + 1 == Written.size() ? " and " : ", ") + Written[i].Name;
    }
    Say("Drew " + std::to_string(PageCount()) + " pages: " + files +
        " are in " + FolderText() + ".");
    // Set only when every step succeeded; Picture then offers a file to open.
    Drew = true;
    return Drawn;
  }

  std::string FolderText() const {
    return Files.Folder.empty() ? "the current folder" : Quoted(Files.Folder);
  }

  std::size_t PageCount() const {
    std::size_t pages = 0;
    // A node with an empty name is no page, as PlaceDot treats it too.
    for (const std::string& name : Graph.Names) pages += !name.empty();
    return pages;
  }

  int ReadPageMap() {
    const std::string& path = Arguments[0];
    switch (os::PathKind(path)) {
      case os::TPathKind::Missing:
        Warn("webvane-draw cannot find the page map " + Quoted(path) +
             ": check its name and folder.");
        return PageMapMissing;
      case os::TPathKind::Folder:
        Warn(Quoted(path) +
             " is a folder: name the page map's file, or drop the file onto "
             "webvane-draw.");
        return PageMapMissing;
      case os::TPathKind::File:
        break;
    }
    // Checked before anything is read or written, so the run never writes one of its outputs over
    // the page map itself.
    if (HasOutputName(Files)) {
      Warn("The page map " + Quoted(Files.PageMap) +
           " has the name of a file webvane-draw writes beside it (" +
           Files.Dot + ", " + Files.Log + ", " + Files.Svg + ", " + Files.Html +
           "): rename it, for example to end in .txt, and run " + "again.");
      return NamedLikeOutput;
    }
    std::string bytes;
    if (int32_t code = os::ReadFileStart(path, WholeFile, &bytes); code != 0) {
      Warn("webvane-draw cannot read the page map " + Quoted(path) + " (" +
           CodeText(code) +
           "): close the program that holds it, or check that you may read "
           "it.");
      return PageMapMissing;
    }
    // A file of the wrong kind is refused before it is split into Lines, which TakeRoot and
    // WriteHtmlMap read.
    if (int status = CheckKind(bytes); status != Drawn) return status;
    Lines = PageMapLines(bytes);
    return Drawn;
  }

  int CheckKind(std::string_view bytes) {
    const std::string name = Quoted(Files.PageMap);
    const std::string export_it =
        "in the link checker, use \"Export Page Map to TAB separated File\" "
        "and draw the file it writes";
    // Every kind but PageMap gets its own warning and then leaves the switch for WrongExport.
    switch (RecognisePageMap(bytes)) {
      case TPageMapKind::PageMap:
        return Drawn;
      case TPageMapKind::Empty:
        Warn(name + " is empty: " + export_it + ".");
        break;
      case TPageMapKind::ByteOrderMark:
        Warn(name +
             " starts with a byte-order mark, so it was saved again by an "
             "editor: " +
             export_it + ", unchanged.");
        break;
      case TPageMapKind::Utf16:
        Warn(name + " is UTF-16 text, so it was saved again as Unicode: " +
             export_it + ", unchanged.");
        break;
      case TPageMapKind::UrlList:
        Warn(name + " is the link checker's list of URLs, not its page map: " +
             export_it + ".");
        break;
      case TPageMapKind::CommaSeparated:
        Warn(name + " is comma-separated, not a TAB-separated page map: " +
             export_it + ".");
        break;
    }
    return WrongExport;
  }

  int TakeRoot() {
    // Without a second argument, the root comes from the first page and must exist. With one, the
    // given root is used even when it begins no URL or differs from the page map's own root; both
    // cases only warn, and the run goes on.
    std::string_view first_page = FirstPage(Lines);
    if (first_page.empty()) {
      Warn(Quoted(Files.PageMap) +
           " holds no link below its header: there is nothing to draw. "
           "Export the page map again after the link checker has checked "
           "the site.");
      return EmptyGraph;
    }
    std::string own_root = SiteRoot(first_page);
    if (Arguments.size() == 1) {
      if (own_root.empty()) {
        Warn(
            "webvane-draw cannot take a root URL from the page map's first "
            "page " +
            Quoted(first_page) +
            ": give the root URL after the page map, for example "
            "https://www.example.com/.");
        return UsageRefused;
      }
      Root = own_root;
      Say("Root URL taken from the page map's first page: " + Root +
          " (give another after the page map to use it instead).");
      return Drawn;
    }
    // Root keeps the text as given, and webvane receives it in that form. The form webvane takes
    // it in is used for the comparisons here and for the HTML map.
    Root = Arguments[1];
    std::string root = RootAsWebvaneTakesIt(Root);
    if (!RootCutsAnyUrl(Lines, root)) {
      Warn("The root URL " + Quoted(root) +
           " begins no URL of the page map, so every name keeps its whole "
           "URL (webvane compares letter by letter: http is not https, and "
           "a missing www. or final / counts).");
    }
    if (!own_root.empty() && root != own_root) {
      Warn("The root URL " + Quoted(root) + " is not the page map's own root " +
           Quoted(own_root) +
           " (that of its first page); without a root URL webvane-draw "
           "takes that one.");
    }
    return Drawn;
  }

  // Removes what an earlier run may have left under a temporary name and
  // creates the file anew, so that what is found there later was written
  // by this run.
  int Claim(const std::string& name, std::string_view bytes = {}) {
    // Only a removal that succeeded or found nothing leads to the new file. The path is recorded
    // in Claimed only once the new file exists, so RemoveTemporaryFiles removes only files that
    // this run made.
    std::string path = Files.Path(name);
    int32_t code = os::RemoveFile(path);
    if (code == 0 || code == os::FileNotFound) {
      code = os::WriteNewFile(path, bytes);
    }
    if (code != 0) {
      Warn("webvane-draw cannot write " + Quoted(name) + " in " + FolderText() +
           " (" + CodeText(code) +
           "): make the folder writable, or copy the page map to a folder "
           "where you may write.");
      return OutputNotWritten;
    }
    Claimed.push_back(path);
    return Drawn;
  }

  // A name an ANSI program can open for the file, or the sentence that it
  // has none.
  bool NameForAnsiProgram(const std::string& name, std::string* passed) {
    *passed = os::NameForWebvane(Files.Folder, name);
    // NameForWebvane gives an empty name when the file has none the program can open. The caller
    // then stops with its own status.
    if (!passed->empty()) return true;
    Warn(Quoted(Files.Path(name)) +
         " has letters that this system's code page cannot hold, and no "
         "short name: rename the page map or its folder with letters of the "
         "system's language, or move it to such a folder.");
    return false;
  }

  int Convert() {
    std::string webvane = FindWebvane();
    if (webvane.empty()) {
      Warn(
          "webvane-draw cannot find webvane in its own folder or on the "
          "PATH: install webvane beside webvane-draw.");
      return WebvaneNotStarted;
    }
    // The DOT part is claimed empty before webvane starts, so a DOT file found there afterwards
    // was written by this webvane.
    if (int status = Claim(Files.DotPart); status != Drawn) return status;
    std::string page_map;
    std::string dot;
    if (!NameForAnsiProgram(Files.PageMap, &page_map) ||
        !NameForAnsiProgram(Files.DotPart, &dot)) {
      return WebvaneNotStarted;
    }
    os::TProgramEnd end;
    std::string log = Files.Path(Files.Log);
    int32_t code =
        os::RunProgram(webvane, {page_map, dot, Root}, Files.Folder, log, &end);
    // A non-zero code with end.OutputRefused set is reported as the log not being writable, not as
    // webvane failing to start.
    if (code != 0 && end.OutputRefused) {
      Warn("webvane-draw cannot write webvane's log " + Quoted(log) + " (" +
           CodeText(code) + ")" +
           (code == os::SharingViolation
                ? ": another program holds it open; close it and run again."
                : ": make the folder writable, or copy the page map to a "
                  "folder where you may write."));
      return OutputNotWritten;
    }
    if (code != 0) {
      Warn("webvane-draw cannot start webvane " + Quoted(webvane) + " (" +
           CodeText(code) + "): install webvane again.");
      return WebvaneNotStarted;
    }
    if (end.Kind == os::TProgramEnd::TKind::Crashed) {
      Warn("webvane crashed (" + CrashText(end.Code) +
           ") and wrote no DOT file.");
      ShowLog();
      return WebvaneCrashed;
    }
    // webvane's own failure and refusal statuses become this run's status unchanged. Any other
    // non-zero status counts as a crash.
    if (end.Code == WebvaneFailed || end.Code == WebvaneRefused) {
      Warn(end.Code == WebvaneRefused ? "webvane refused the page map; it says:"
                                      : "webvane failed; it says:");
      ShowLog();
      return static_cast<int>(end.Code);
    }
    if (end.Code != 0) {
      Warn("webvane ended with status " + std::to_string(end.Code) +
           ", which is none of its own, and wrote no DOT file.");
      ShowLog();
      return WebvaneCrashed;
    }
    return PlaceDot();
  }

  void ShowLog() {
    std::string log;
    if (os::ReadFileStart(Files.Path(Files.Log), WholeFile, &log) != 0) {
      Warn("(webvane-draw cannot read webvane's log " + Files.Log + ")");
      return;
    }
    Warn(LogForDisplay(log) + "(webvane's messages are kept in " + Files.Log +
         ")");
  }

  int PlaceDot() {
    std::string part = Files.Path(Files.DotPart);
    int32_t code = os::ReadFileStart(part, WholeFile, &DotText);
    // Only a DOT file that ReadSiteGraph reads whole is moved over Files.Dot, so an earlier good
    // DOT file is never replaced by a cut one.
    if (code != 0 || !ReadSiteGraph(DotText, &Graph)) {
      Warn("webvane ended without a failure, but its DOT file is not whole" +
           (code != 0 ? " (" + CodeText(code) + ")" : std::string()) +
           ": check the free space in " + FolderText() + " and run again.");
      return OutputNotWritten;
    }
    if (int status = Replace(Files.DotPart, Files.Dot); status != Drawn) {
      return status;
    }
    // Written keeps a pointer to DotText, which CheckWritten compares with the file on disk.
    Written.push_back({Files.Dot, &DotText});
    // Encoding is decided once, from the whole DOT text; the HTML map and the tree for GraphViz
    // both show names with it.
    Encoding = DecideEncoding(DotText);
    Parents = TreeParents(Graph);
    // A page that links only to itself is still a site of one page; a link
    // to an empty name links to no page.
    bool any_link = false;
    // A link counts only when both its ends have names. The DOT file stays in place even when no
    // link counts, as the warning tells.
    for (const TSiteGraph::TLink& link : Graph.Links) {
      any_link |=
          !Graph.Names[link.From].empty() && !Graph.Names[link.To].empty();
    }
    if (!any_link) {
      Warn(Files.Dot + " is written in " + FolderText() +
           ", but the page map holds no link to a page: there is nothing to "
           "draw.");
      return EmptyGraph;
    }
    return Drawn;
  }

  int Replace(const std::string& part, const std::string& name) {
    // On failure the part stays claimed and is removed at the end.
    int32_t code = os::MoveOverFile(Files.Path(part), Files.Path(name));
    if (code != 0) {
      Warn("webvane-draw cannot put " + Quoted(name) + " in place in " +
           FolderText() + " (" + CodeText(code) +
           "): close the program that holds it open, or make it writable, "
           "and run again.");
      return OutputNotWritten;
    }
    return Drawn;
  }

  int WriteHtmlMap() {
    // A build without the map's scripts still draws. The run goes on with HtmlWritten false, so
    // DrawSvg then needs GraphViz.
    if (!HtmlMapAvailable()) {
      Warn(
          "This webvane-draw was built without the scripts of its HTML map, "
          "so it cannot write " +
          Files.Html +
          " (a build with Node.js and npm has them, and so do webvane's "
          "packages).");
      return Drawn;
    }
    // Link statuses come from the page map's lines, which were read before webvane ran. A failure
    // here only leaves the statuses out of the map.
    if (!ReadLinkStatuses(Lines, &Graph)) {
      Warn("The page map " + Quoted(Files.PageMap) +
           " changed while webvane read it, so " + Files.Html +
           " shows no link's status: run again to see them.");
    }
    HtmlText = HtmlMap(Graph, Encoding, RootAsWebvaneTakesIt(Root));
    // The whole map is written into the newly claimed part and then moved into place. The moved
    // part leaves RemoveTemporaryFiles a missing file, which it accepts.
    if (int status = Claim(Files.HtmlPart, HtmlText); status != Drawn) {
      return status;
    }
    if (int status = Replace(Files.HtmlPart, Files.Html); status != Drawn) {
      return status;
    }
    Written.push_back({Files.Html, &HtmlText});
    HtmlWritten = true;
    return Drawn;
  }

  int DrawSvg() {
    std::string dot = FindGraphviz();
    if (dot.empty() && HtmlWritten) {
      // The HTML map shows the site without GraphViz: its absence only
      // leaves out the picture.
      Say(std::string(GraphvizMissingText) + ", so " + Files.Svg +
          " is skipped: " + Files.Html +
          " shows the site in a browser. Install GraphViz from " +
          GraphvizDownload + " to draw " + Files.Svg + " too.");
      return Drawn;
    }
    // Here nothing but the DOT file shows the site, so the missing GraphViz ends the run with
    // GraphvizMissing.
    if (dot.empty()) {
      Warn(std::string(GraphvizMissingText) + ": " + Files.Dot +
           " is ready in " + FolderText() + "; install GraphViz from " +
           GraphvizDownload + " and run webvane-draw again to draw " +
           Files.Svg + ".");
      return GraphvizMissing;
    }
    // The tree is written in full into its part. The SVG part is claimed empty, so a dot that
    // writes nothing leaves a file that IsWholeSvg rejects.
    if (int status =
            Claim(Files.TreePart, TreeDotText(Graph, Parents, Encoding));
        status != Drawn) {
      return status;
    }
    if (int status = Claim(Files.SvgPart); status != Drawn) return status;
    std::string tree;
    std::string svg;
    if (!NameForAnsiProgram(Files.TreePart, &tree) ||
        !NameForAnsiProgram(Files.SvgPart, &svg)) {
      return GraphvizFailed;
    }
    // dot would take a name that begins with a dash for an option.
    if (tree.starts_with('-')) {
      // Example: where the first separator is '/', "-x-tree.dot.part" becomes
      // "./-x-tree.dot.part". The SVG name needs no such step, because it goes in attached to
      // "-o".
      tree = std::string(".") + os::PathSeparators[0] + tree;
    }
    if (std::size_t pages = PageCount(); pages > SlowPicturePages) {
      Say("GraphViz now draws " + Files.Svg + " of " + std::to_string(pages) +
          " pages, which takes minutes" +
          (HtmlWritten ? ": " + Files.Html + " shows the site meanwhile."
                       : "."));
    }
    os::TProgramEnd end;
    int32_t code = os::RunProgram(dot, {"-Tsvg", "-o" + svg, tree},
                                  Files.Folder, "", &end);
    // What the run leaves when GraphViz draws nothing.
    std::string ready = (HtmlWritten ? Files.Dot + " and " + Files.Html + " are"
                                     : Files.Dot + " is") +
                        " ready in " + FolderText() + ".";
    if (code != 0) {
      Warn("webvane-draw cannot start GraphViz's dot " + Quoted(dot) + " (" +
           CodeText(code) + "): install GraphViz again from " +
           GraphvizDownload + ". " + ready);
      return GraphvizFailed;
    }
    if (end.Kind == os::TProgramEnd::TKind::Crashed) {
      Warn("GraphViz's dot " + Quoted(dot) + " crashed (" +
           CrashText(end.Code) + ") and drew nothing. " + ready);
      return GraphvizCrashed;
    }
    if (end.Code != 0) {
      Warn("GraphViz's dot " + Quoted(dot) + " failed with status " +
           std::to_string(end.Code) + " and drew nothing. " + ready);
      return GraphvizFailed;
    }
    // The picture is read into SvgText, so CheckWritten can later compare the final file with what
    // was checked here.
    code = os::ReadFileStart(Files.Path(Files.SvgPart), WholeFile, &SvgText);
    if (code != 0 || !IsWholeSvg(SvgText)) {
      Warn("GraphViz's dot " + Quoted(dot) +
           " ended without a failure, but its picture is not whole. " + ready);
      return GraphvizFailed;
    }
    if (int status = Replace(Files.SvgPart, Files.Svg); status != Drawn) {
      return status;
    }
    Written.push_back({Files.Svg, &SvgText});
    return Drawn;
  }

  // What the run says it wrote is read back: a file that another program
  // replaced or cut in the meantime is not reported as drawn.
  int CheckWritten() {
    // Each file is compared byte for byte with the text the run kept. The first difference or read
    // failure ends the run with OutputNotWritten, and the files stay where they are.
    for (const auto& [name, text] : Written) {
      std::string found;
      if (os::ReadFileStart(Files.Path(name), WholeFile, &found) != 0 ||
          found != *text) {
        Warn(Quoted(name) + " in " + FolderText() +
             " is no longer as webvane-draw wrote it: another program "
             "changed it. Run again.");
        return OutputNotWritten;
      }
    }
    return Drawn;
  }

  void RemoveTemporaryFiles() {
    for (const std::string& path : Claimed) {
      int32_t code = os::RemoveFile(path);
      // A missing file is no failure, because the parts of written outputs were already moved into
      // place.
      if (code != 0 && code != os::FileNotFound) {
        Warn("webvane-draw cannot remove its temporary file " + Quoted(path) +
             " (" + CodeText(code) + "); remove it by hand.");
      }
    }
  }

  const std::vector<std::string>& Arguments;
  bool Drew = false;
  TDrawFiles Files;
  // The page map split by PageMapLines; TakeRoot and WriteHtmlMap read it.
  std::vector<std::string> Lines;
  std::string Root;
  std::string DotText;
  std::string SvgText;
  std::string HtmlText;
  bool HtmlWritten = false;
  TSiteGraph Graph;
  TNameEncoding Encoding = TNameEncoding::Utf8;
  std::vector<uint32_t> Parents;
  // Full paths of every temporary file this run created.
  std::vector<std::string> Claimed;
  struct TWritten {
    std::string Name;
    const std::string* Text;
  };
  std::vector<TWritten> Written;
};

}  // namespace

int RunDraw(const std::vector<std::string>& arguments) {
  TDrawRun run(arguments);
  int status = run.Run();
  // Explorer's window closes the moment the program ends: the user gets
  // the picture, and the time to read what was said.
  if (os::StartedWithOwnConsole()) {
    // Picture is empty unless every step drew, so a failed run opens nothing.
    if (!run.Picture().empty()) os::OpenWithViewer(run.Picture());
    os::WriteOutput("Press a key to close this window.\n");
    os::WaitForKey();
  }
  return status;
}

}  // namespace webvane
