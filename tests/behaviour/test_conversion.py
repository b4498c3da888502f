"""Complete conversions: what reaches the DOT file, and the console around it."""

import os
import re
import select
import shutil
import subprocess
import time
import tty
from pathlib import Path

import pytest

from conftest import (COMPLETE_RUN, HEADER, assert_converted, assert_graphviz_reads,
                      dot_file, lines, transcript)

ROOT = "http://a.b/"
EXAMPLE = Path(__file__).resolve().parents[2] / "example" / "page_map.txt"
BLOCK = 128 * 1024  # the size in which the page map is read


def convert(runner, folder, page_map, root=ROOT):
    (folder / "map.txt").write_bytes(page_map)
    return runner.run(["map.txt", "out.dot", root], cwd=folder)


def edge(origin, target):
    return b'  "' + origin + b'" -> "' + target + b'";'


def test_bundled_example_converts(runner, tmp_path):
    shutil.copyfile(EXAMPLE, tmp_path / "map.txt")
    result = runner.run(["map.txt", "out.dot", "https://www.example.com/"], cwd=tmp_path)
    home = "https://www.example.com/"
    mail = "mailto:info@example.com"
    hello = "blog/2026/hello-world.html"
    widget, gadget = "products/widget.html", "products/gadget.html"
    expected = [
        (home, "about/"), (home, "products/"), (home, "blog/"), (home, "contact/"),
        ("about/", home), ("about/", "contact/"), ("about/", mail),
        ("products/", home), ("products/", widget), ("products/", gadget),
        (widget, "products/"), (widget, gadget),
        (widget, "https://shop.example.org/cart?item=widget"),
        (gadget, "products/"), (gadget, widget),
        ("blog/", home), ("blog/", hello),
        (hello, "blog/"), (hello, "about/"), (hello, "https://graphviz.org/"),
        ("contact/", home), ("contact/", mail),
    ]
    assert_converted(result, tmp_path / "out.dot",
                     dot_file(*(f'  "{a}" -> "{b}";' for a, b in expected)))


LATER_HEADER = (b"OriginPage\tLinkToPage\tLinkToPageStatusCode\tLinkToPageStatusText\t"
                b"LinkToPageTitle\tOriginPageDate\tOriginPageTitle\r\n")


def test_later_layout_converts_like_its_five_column_twin(runner, tmp_path):
    links = [(b"http://a.b/", b"http://a.b/x", b"200", b"OK", b"X", b"2026-01-02", b"Home"),
             (b"http://a.b/x", b"http://c.d/", b"404", b"Not found", b"", b"2026-01-03", b"X"),
             (b"http://a.b/x", b"mailto:i@a.b", b"", b"", b"", b"", b"")]
    later = LATER_HEADER + b"".join(b"\t".join(link) + b"\r\n" for link in links)
    five = HEADER + b"".join(b"\t".join(link[:2] + (link[2] + b" " + link[3],) + link[4:6])
                             + b"\r\n" for link in links)
    graphs = []
    for page_map in (five, later):
        result = convert(runner, tmp_path, page_map)
        assert (result.stdout, result.stderr, result.status) == (transcript(*COMPLETE_RUN), b"", 0)
        graphs.append((tmp_path / "out.dot").read_bytes())
    assert graphs[0] == graphs[1] == dot_file(edge(b"http://a.b/", b"x"),
                                               edge(b"x", b"http://c.d/"),
                                               edge(b"x", b"mailto:i@a.b"))


# Page maps whose first line is accepted as the header.
HEADERS = [
    pytest.param(HEADER, id="exact-header"),
    pytest.param(b"ORIGINPAGE\tlinktopage\tLINKTOPAGESTATUS\tLinkToPageTitle\toriginpagedate\r\n",
                 id="header-in-other-letter-case"),
    pytest.param(b" OriginPage \t LinkToPage\t LinkToPageStatus \tLinkToPageTitle\t OriginPageDate \r\n",
                 id="header-with-blanks-around-names"),
    pytest.param(HEADER[:-2] + b"\tSixth\r\n", id="header-with-sixth-column"),
    pytest.param(HEADER.replace(b"\t", b"\t\t", 1), id="header-with-empty-column"),
    pytest.param(HEADER[:-2] + b"\n", id="header-ending-in-lf"),
]


@pytest.mark.parametrize("header", HEADERS)
def test_accepted_header_starts_the_graph(runner, tmp_path, header):
    result = convert(runner, tmp_path, header + b"http://a.b/x\thttp://a.b/y\r\n")
    assert_converted(result, tmp_path / "out.dot", dot_file(edge(b"x", b"y")))


@pytest.mark.parametrize("page_map", [
    pytest.param(HEADER, id="header-with-line-end"),
    pytest.param(HEADER[:-2], id="header-without-line-end"),
    pytest.param(HEADER + b"\x1a\r\nx\ty\r\n", id="header-then-byte-26"),
])
def test_page_map_of_only_its_header_gives_empty_graph(runner, tmp_path, page_map):
    result = convert(runner, tmp_path, page_map)
    assert_converted(result, tmp_path / "out.dot", b"digraph G\r\n{\r\n}\r\n")


def filler(size):
    """Page-map lines of exactly size bytes (size >= 100), each `a -> bbb...`."""
    count, rest = divmod(size, 100)
    lengths = [100] * (count - 1) + [100 + rest]
    body = b"".join(b"a\t" + b"b" * (n - 4) + b"\r\n" for n in lengths)
    return body, [edge(b"a", b"b" * (n - 4)) for n in lengths]


def around_block_end(before, after, edges):
    """A page map whose first block ends between before and after: the
    edges of the lines in front of before, then edges."""
    body, filler_edges = filler(BLOCK - len(HEADER) - len(before))
    page_map = HEADER + body + before + after
    assert len(HEADER + body + before) == BLOCK
    return page_map, filler_edges + edges


XY, XZ, EMPTY = edge(b"x", b"y"), edge(b"x", b"z"), edge(b"", b"")

# Page-map bodies (after the header) and the edge lines they give.
BODIES = [
    pytest.param(b"x\ty\r\nx\tz\r\n", [XY, XZ], id="crlf-line-ends"),
    pytest.param(b"x\ty\nx\tz\n", [XY, XZ], id="lf-line-ends"),
    pytest.param(b"x\ty\r\nx\tz", [XY, XZ], id="last-line-without-line-end"),
    pytest.param(b"x\r1\ty\rz\r\n", [edge(b"x1", b"yz")], id="lone-cr-dropped-inside-line"),
    pytest.param(b"x\ty\r\n\r\nx\tz\r\n", [XY, EMPTY, XZ], id="empty-line-gives-empty-edge"),
    pytest.param(b"x\ty\r\n\r\n", [XY, EMPTY], id="empty-last-line-gives-empty-edge"),
    pytest.param(b"x\ty\r\n\x1ax\tz\r\n", [XY], id="byte-26-ends-input"),
    pytest.param(b"x\ty\x1az\r\nx\tz\r\n", [XY], id="byte-26-ends-input-inside-line"),
    pytest.param(b"  lonely page \r\n", [edge(b"lonely page", b"")], id="line-without-tab"),
    pytest.param(b"\tx\t\ty\tok\r\n", [XY], id="empty-columns-skipped"),
    pytest.param(b"x\ty\tok\tT\t2026\tsix\tseven\r\n", [XY], id="extra-columns-ignored"),
    pytest.param(b"x\ty\r\n" * 3, [XY] * 3, id="repeated-lines-repeat-edges"),
    pytest.param(b" \x01x  y\x7f \t\x0b z \r\n", [edge(b"x  y\x7f", b"z")],
                 id="control-bytes-trimmed-at-ends-kept-inside"),
    pytest.param(b"\xa0\xfcber\t\x80\x81\xff\r\n", [edge(b"\xa0\xfcber", b"\x80\x81\xff")],
                 id="windows-1252-bytes-unchanged"),
    pytest.param("ärzte/ü\tÄ\r\n".encode(), [edge("ärzte/ü".encode(), "Ä".encode())],
                 id="utf-8-bytes-unchanged"),
    pytest.param(b"x\ty\x00z\r\n", [edge(b"x", b"y\\0z")], id="nul-byte-written-as-backslash-zero"),
    pytest.param(b"x\t" + b"y" * 20000 + b"\r\n", [edge(b"x", b"y" * 20000)],
                 id="line-of-20000-bytes-read-whole"),
]


@pytest.mark.parametrize("body, edges", BODIES)
def test_each_page_map_line_gives_one_edge_line(runner, tmp_path, body, edges):
    result = convert(runner, tmp_path, HEADER + body)
    # GraphViz reads no name of 16 KiB without quote or backslash.
    assert_converted(result, tmp_path / "out.dot", dot_file(*edges), graphviz=len(body) < 16384)


# The page map is read in blocks; line ends and the end of the input that
# fall on a block boundary.
BOUNDARIES = [
    pytest.param(*around_block_end(b"x\ty\r", b"\nx\tz\r\n", [XY, XZ]),
                 id="crlf-split-across-blocks"),
    pytest.param(*around_block_end(b"x\r", b"1\ty\r\n", [edge(b"x1", b"y")]),
                 id="lone-cr-at-block-end"),
    pytest.param(*around_block_end(b"x\ty", b"z\r\n", [edge(b"x", b"yz")]),
                 id="line-across-blocks"),
    pytest.param(*around_block_end(b"x\ty\r\n", b"\x1ax\tz\r\n", [XY]),
                 id="byte-26-first-in-block"),
    pytest.param(*around_block_end(b"x\ty\r\n", b"", [XY]), id="file-ends-with-block"),
    pytest.param(*around_block_end(b"x\ty\r\n", b"\r\nx\tz\r\n", [XY, EMPTY, XZ]),
                 id="empty-line-first-in-block"),
]


@pytest.mark.parametrize("page_map, edges", BOUNDARIES)
def test_block_boundaries_do_not_change_lines(runner, tmp_path, page_map, edges):
    result = convert(runner, tmp_path, page_map)
    assert_converted(result, tmp_path / "out.dot", dot_file(*edges))


# The root given on the command line, page-map lines, and the names they give.
NAMES = [
    pytest.param("a/", b"a/x\ta/b\r\n", [edge(b"x", b"b")], id="root-cut-off"),
    pytest.param("a/", b"a/\ta/b\r\n", [edge(b"a/", b"b")], id="url-equal-to-root-kept-whole"),
    pytest.param("a/", b" a/ \ta/b\r\n", [edge(b"a/", b"b")],
                 id="url-equal-to-root-after-trimming-kept-whole"),
    pytest.param("a", b"a/b\tx\r\n", [edge(b"/b", b"x")], id="root-without-slash-leaves-slash"),
    pytest.param("a/", b"a\tx\r\n", [edge(b"a", b"x")], id="url-shorter-than-root-kept"),
    pytest.param("a/", b"a/ \x01 b\tx\r\n", [edge(b"b", b"x")], id="blanks-after-root-dropped"),
    pytest.param("a/", b"xa/b\tx\r\n", [edge(b"xa/b", b"x")], id="root-inside-url-not-cut"),
    pytest.param(ROOT, b"HTTP://A.B/c\thttp://a.b/c\r\n", [edge(b"HTTP://A.B/c", b"c")],
                 id="url-in-capitals-not-cut"),
    pytest.param("HTTP://A.B/", b"http://a.b/c\tHttp://a.b/c\r\n",
                 [edge(b"c", b"Http://a.b/c")], id="root-typed-in-capitals-lower-cased"),
    pytest.param(" \t ", b" a/b \tx\r\n", [edge(b"a/b", b"x")], id="blank-root-cuts-nothing"),
    pytest.param("a/", b'a/say "hi"\tx\r\n', [edge(b'say \\"hi\\"', b"x")], id="quotes-escaped"),
    pytest.param("a/", b"a\\\tc:\\dir\\\r\n", [edge(b"a\\\\", b"c:\\\\dir\\\\")],
                 id="backslashes-escaped"),
    pytest.param("a/", b"a/%7Ejohn/\ta/x%41%\r\n", [edge(b"\\%7Ejohn/", b"x%41%")],
                 id="leading-percent-escaped"),
    # A blank root, not an empty one: on Windows an empty parameter reaches
    # the command line as "", which is no word at all.
    pytest.param(" ", b'x"; "evil" -> "y\tz\r\n', [edge(b'x\\"; \\"evil\\" -> \\"y', b"z")],
                 id="statement-injection-neutralised"),
]


@pytest.mark.parametrize("root, body, edges", NAMES)
def test_edge_names_are_shortened_against_root_and_escaped(runner, tmp_path, root, body, edges):
    result = convert(runner, tmp_path, HEADER + body, root=root)
    assert_converted(result, tmp_path / "out.dot", dot_file(*edges))


# Page-map bodies whose names must survive GraphViz's reading, each with the
# shortened names (root "a/") of its lines in order.
HOSTILE = [
    pytest.param(b"a/x\x00y\ta/z\x00\x00z\r\n", [(b"x\x00y", b"z\x00\x00z")], id="nul-inside-a-name"),
    pytest.param(b"a/x \x00 y\t \x00 a/ \x00 b \x00\r\n", [(b"x \x00 y", b"b")],
                 id="nul-between-blanks"),
    pytest.param(b'a/"\x00\\\x00"\t\\\x00\\0\x00\\\r\n', [(b'"\x00\\\x00"', b"\\\x00\\0\x00\\")],
                 id="nul-beside-quotes-and-backslashes"),
    pytest.param(b"a/n\\0\ta/n\x000\r\na/n0\ta/n\\0\r\n",
                 [(b"n\\0", b"n\x000"), (b"n0", b"n\\0")],
                 id="backslash-zero-nul-zero-and-zero-are-three-nodes"),
    pytest.param(b"a\x00z\tx\r\n-> pwned; injected [label=INJECTED]; b\t-> c\x00z\r\n",
                 [(b"a\x00z", b"x"), (b"-> pwned; injected [label=INJECTED]; b", b"-> c\x00z")],
                 id="injection-through-nul"),
    pytest.param(b'x"; "evil" -> "y\\\tz\\"\r\n', [(b'x"; "evil" -> "y\\', b'z\\"')],
                 id="injection-through-quotes"),
]

DOT_ESCAPES = {b"\\": b"\\", b'"': b'"', b"0": b"\x00", b"%": b"%"}


def plain_name(token):
    """A node name as dot -Tplain prints it, with the escapes of the DOT
    file undone (GraphViz keeps \\ and \\0 as written and prints a quote
    as \\")."""
    if not token.startswith(b'"'):
        return token
    return re.sub(rb'\\(.)', lambda m: DOT_ESCAPES.get(m.group(1), m.group(0)), token[1:-1],
                  flags=re.S)


def graphviz_edges(path):
    """The edges GraphViz reads from the DOT file, as (tail, head) names."""
    done = subprocess.run(["dot", "-Tplain", str(path)], capture_output=True)
    assert done.returncode == 0, done.stderr.decode(errors="replace")
    token = re.compile(rb'"(?:[^"\\]|\\.)*"|\S+', re.S)
    return [tuple(plain_name(t) for t in token.findall(line)[1:3])
            for line in done.stdout.splitlines() if line.startswith(b"edge ")]


@pytest.mark.parametrize("body, names", HOSTILE)
def test_graphviz_reads_every_hostile_name_as_one_edge_per_line(runner, tmp_path, body, names):
    result = convert(runner, tmp_path, HEADER + body, root="a/")
    assert (result.stdout, result.stderr, result.status) == (transcript(*COMPLETE_RUN), b"", 0)
    assert b"\0" not in (tmp_path / "out.dot").read_bytes()
    assert graphviz_edges(tmp_path / "out.dot") == names


def test_graphviz_draws_names_that_begin_with_percent_as_they_are(runner, tmp_path):
    """GraphViz takes a name that begins with % for one of its own and draws
    it as %3 or the like, unless a backslash stands before that %."""
    body = (b"a/\ta/%7Ejohn/\r\na/%7Ejohn/\ta/%C3%BCber/\r\n"
            b"a/x%41\t%\r\n%25\ta/%%\r\n")
    result = convert(runner, tmp_path, HEADER + body, root="a/")
    assert (result.stdout, result.stderr, result.status) == (transcript(*COMPLETE_RUN), b"", 0)
    done = subprocess.run(["dot", "-Tsvg", str(tmp_path / "out.dot")], capture_output=True)
    assert done.returncode == 0, done.stderr.decode(errors="replace")
    labels = re.findall(rb"<text[^>]*>([^<]*)</text>", done.stdout)
    assert sorted(labels) == sorted([b"a/", b"%7Ejohn/", b"%C3%BCber/", b"x%41", b"%",
                                     b"%25", b"%%"])


def instructions(runner, folder, page_map):
    """What callgrind counts for a conversion of page_map (instructions)."""
    (folder / "map.txt").write_bytes(page_map)
    done = subprocess.run(["valgrind", "--tool=callgrind", "--callgrind-out-file=/dev/null",
                           *runner.command(["map.txt", "out.dot", "a/"])],
                          cwd=folder, env=runner.env(None), capture_output=True, timeout=600)
    assert done.returncode == 0, done.stderr.decode(errors="replace")
    return int(re.search(rb"Collected : (\d+)", done.stderr).group(1))


@pytest.mark.native_only
@pytest.mark.unsanitized("valgrind cannot run a program built with AddressSanitizer")
@pytest.mark.not_emulated("callgrind would count the emulator's instructions, not the program's")
def test_escaping_takes_time_linear_in_the_name(runner, tmp_path):
    if shutil.which("valgrind") is None:
        pytest.fail("valgrind is not installed")
    # Beyond the page map's block of 128 KiB: a line that fits in one costs
    # a little less per byte, which a doubling across it would count.
    size = 256 * 1024
    base = instructions(runner, tmp_path, HEADER)

    def cost(name):
        return instructions(runner, tmp_path, HEADER + b"x\t" + name + b"\r\n") - base
    # Letters, each byte to escape (a NUL at either end of a field would be
    # trimmed), all of them among letters, and a name that begins with %.
    for pattern in [b"a", b"\\", b'"', b"a\0", b'a\\"\0', b"%a"]:
        name, doubled = (pattern * (n // len(pattern)) for n in (size, 2 * size))
        assert cost(doubled) <= 2.2 * cost(name), f"{pattern!r}: more than linear"


def test_blank_output_name_writes_graph_among_messages(runner, tmp_path):
    (tmp_path / "map.txt").write_bytes(HEADER + b"http://a.b/x\thttp://a.b/y\r\nz\r\n")
    result = runner.run(["map.txt", " \t ", ROOT], cwd=tmp_path)
    graph = ["digraph G", "{", '  "x" -> "y";', '  "z" -> "";', "}"]
    messages = COMPLETE_RUN
    at = messages.index
    expected = transcript(
        *messages[:at("-> GraphViz Header Written")], *graph[:2],
        *messages[at("-> GraphViz Header Written"):at("-> GraphViz Entries Written")],
        *graph[2:4],
        *messages[at("-> GraphViz Entries Written"):at("-> GraphViz Footer Written")],
        graph[4], *messages[at("-> GraphViz Footer Written"):])
    assert (result.stdout, result.stderr, result.status) == (expected, b"", 0)
    assert sorted(p.name for p in tmp_path.iterdir()) == ["map.txt"]
    (tmp_path / "graph.dot").write_bytes(lines(*graph))
    assert_graphviz_reads(tmp_path / "graph.dot")


class Stream:
    """The reading end of the program's standard output or of its DOT file:
    a pipe, or the master side of a terminal in raw mode."""

    def __init__(self, kind):
        if kind == "terminal":
            self.fd, self.far_end = os.openpty()
            tty.setraw(self.far_end)  # no CR added before each LF
            self.name = os.ttyname(self.far_end)
        else:
            self.fd, self.far_end = os.pipe()
        self.data = b""

    def release_far_end(self):
        os.close(self.far_end)

    def read(self, want, seconds):
        """Reads until want bytes came or seconds passed; the bytes so far."""
        deadline = time.monotonic() + seconds
        while len(self.data) < want:
            ready, _, _ = select.select([self.fd], [], [], max(0, deadline - time.monotonic()))
            if not ready:
                break
            try:
                chunk = os.read(self.fd, 65536)
            except OSError:  # a terminal whose other side is closed
                chunk = b""
            if not chunk:
                break
            self.data += chunk
        return self.data

    def close(self):
        os.close(self.fd)


def feed_fifo(path, seconds=10):
    """The writing end of the FIFO path, once the program opened it."""
    deadline = time.monotonic() + seconds
    while True:
        try:
            fd = os.open(path, os.O_WRONLY | os.O_NONBLOCK)
            os.set_blocking(fd, True)
            return fd
        except OSError:
            if time.monotonic() > deadline:
                raise
            time.sleep(0.01)


def run_fed(runner, folder, args, stdout, parts, watch, expected_after):
    """Runs the program on a page map fed through a FIFO in parts; after each
    part (while the program waits for more) checks that watch shows exactly
    the expected bytes. Gives the process, its standard error and watch."""
    os.mkfifo(folder / "map.txt")
    process = subprocess.Popen(runner.command(args), cwd=folder, env=runner.env(None),
                               stdout=stdout.far_end, stderr=subprocess.PIPE)
    stdout.release_far_end()
    fifo = feed_fifo(folder / "map.txt")
    try:
        for part, expected in zip(parts, expected_after):
            os.write(fifo, part)
            assert watch.read(len(expected), 10) == expected
            # Nothing more follows while the program waits for input.
            assert watch.read(len(expected) + 1, 0.2) == expected
    finally:
        os.close(fifo)
    return process


def flushed(text, kind):
    """What of the text written so far has gone out on a stream of that kind:
    all of it on a terminal, whole 128-byte blocks elsewhere."""
    return text if kind == "terminal" else text[:len(text) // 128 * 128]


@pytest.mark.native_only
@pytest.mark.parametrize("kind", ["terminal", "pipe"])
def test_standard_output_is_passed_on_at_once_only_to_a_terminal(runner, tmp_path, kind):
    stdout = Stream(kind)
    graph_at = COMPLETE_RUN.index("-> GraphViz Header Written")
    messages = COMPLETE_RUN[:graph_at] + ["digraph G", "{"] + COMPLETE_RUN[graph_at:]
    entries_at = messages.index("-> GraphViz Entries Written")
    before, after = messages[:entries_at], messages[entries_at:]
    parts = [HEADER + b"a/x\ta/y\r\n", b"a/x\ta/z\r\n"]
    written = [transcript(*before, '  "x" -> "y";'),
               transcript(*before, '  "x" -> "y";', '  "x" -> "z";')]
    try:
        process = run_fed(runner, tmp_path, ["map.txt", " ", "a/"], stdout, parts,
                          watch=stdout, expected_after=[flushed(w, kind) for w in written])
        everything = written[-1] + lines(*after[:2], "}", *after[2:])
        assert stdout.read(len(everything) + 1, 10) == everything
        assert process.wait(10) == 0
        assert process.stderr.read() == b""
    finally:
        stdout.close()


@pytest.mark.native_only
@pytest.mark.parametrize("args", [
    pytest.param([], id="refusal"),
    pytest.param(["m*.txt", "out.dot", "a/"], id="failure"),
    pytest.param(["map.txt", "", "a/"], id="graph-on-standard-output"),
])
def test_terminal_gets_the_same_bytes_as_a_pipe(runner, tmp_path, args):
    (tmp_path / "map.txt").write_bytes(HEADER + b"a/x\ta/y\r\n")
    piped = runner.run(args, cwd=tmp_path)
    terminal = Stream("terminal")
    try:
        process = subprocess.Popen(runner.command(args), cwd=tmp_path, env=runner.env(None),
                                   stdout=terminal.far_end, stderr=subprocess.PIPE)
        terminal.release_far_end()
        shown = terminal.read(10**6, 10)
        assert (shown, process.stderr.read(), process.wait(10)) == \
            (piped.stdout, piped.stderr, piped.status)
    finally:
        terminal.close()


@pytest.mark.native_only
def test_dot_file_on_a_terminal_gets_each_write_at_once(runner, tmp_path):
    stdout, terminal = Stream("pipe"), Stream("terminal")
    parts = [HEADER + b"a/x\ta/y\r\n", b"a/x\ta/z\r\n"]
    head = lines("digraph G", "{", '  "x" -> "y";')
    try:
        process = run_fed(runner, tmp_path, ["map.txt", terminal.name, "a/"], stdout, parts,
                          watch=terminal, expected_after=[head, head + lines('  "x" -> "z";')])
        expected = dot_file('  "x" -> "y";', '  "x" -> "z";')
        assert terminal.read(len(expected), 10) == expected
        assert process.wait(10) == 0
        # The terminal stays open on this side, so nothing marks its end.
        assert terminal.read(len(expected) + 1, 0.1) == expected
        assert stdout.read(10**6, 10) == transcript(*COMPLETE_RUN)
        assert process.stderr.read() == b""
        (tmp_path / "out.dot").write_bytes(expected)
        assert_graphviz_reads(tmp_path / "out.dot")
    finally:
        stdout.close()
        terminal.release_far_end()
        terminal.close()


@pytest.mark.native_only
def test_dot_file_on_disk_gets_whole_blocks_until_closed(runner, tmp_path):
    stdout = Stream("pipe")
    dot = tmp_path / "out.dot"
    parts = [HEADER + b"a/x\ta/y\r\n", b"a/" + b"x" * 200 + b"\ta/z\r\n"]
    written = [lines("digraph G", "{", '  "x" -> "y";'),
               lines("digraph G", "{", '  "x" -> "y";', f'  "{"x" * 200}" -> "z";')]

    class DotFile:
        def read(self, want, seconds):
            time.sleep(min(seconds, 0.05))
            return dot.read_bytes()
    try:
        process = run_fed(runner, tmp_path, ["map.txt", "out.dot", "a/"], stdout, parts,
                          watch=DotFile(), expected_after=[flushed(w, "file") for w in written])
        assert process.wait(10) == 0
        assert stdout.read(10**6, 10) == transcript(*COMPLETE_RUN)
        assert dot.read_bytes() == written[-1] + b"}\r\n"
        assert_graphviz_reads(dot)
    finally:
        stdout.close()


@pytest.mark.native_only
@pytest.mark.unsanitized("freed memory waits in quarantine, so the peak grows with the work")
def test_memory_does_not_grow_with_the_page_map(runner, tmp_path):
    line = b"http://a.b/page\thttp://a.b/other\tok\tTitle\t2026-11-02 10:00:00\r\n"

    def peak_kib(count):
        (tmp_path / "map.txt").write_bytes(HEADER + line * count)
        done = subprocess.run(["/usr/bin/time", "-f", "%M", "-o", "peak",
                               *runner.command(["map.txt", "out.dot", "http://a.b/"])],
                              cwd=tmp_path, env=runner.env(None), capture_output=True)
        assert done.returncode == 0, done.stderr
        edges = len(dot_file(edge(b"page", b"other"))) - len(dot_file())
        assert (tmp_path / "out.dot").stat().st_size == len(dot_file()) + edges * count
        return int((tmp_path / "peak").read_text().split()[-1])

    small, large = peak_kib(10**3), peak_kib(10**6)
    for name in ("map.txt", "out.dot"):  # 100 MB that no one looks at again
        (tmp_path / name).unlink()
    assert large - small < 1024, f"{small} KiB for 10^3 lines, {large} KiB for 10^6"
