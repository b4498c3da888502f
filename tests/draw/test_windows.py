"""webvane-draw.exe under Wine, in the folder the Windows build installs
(the zip's top folder), with webvane.exe beside it. GraphViz is the kit's
stand-in (tests/kit/standin.c as dot.exe, on Wine's PATH only where a
test puts it there): it records its calls in calls.txt and draws an SVG
of its own, or ends as STANDIN_STATUS says.

Each case checks the status and that the files in the page map's folder
are those the run says it wrote. The program is started directly, not
through cmd: Wine's cmd expands % twice and runs the right side of || after
a success, so a batch file there would test Wine rather than the program.
"""

import re
import shutil
import subprocess
import time

import pytest

from draw_helpers import (DRAWN, EMPTY_GRAPH, GRAPHVIZ_CRASHED, GRAPHVIZ_FAILED,
                          HEADER, NAMED_LIKE_OUTPUT, OUTPUT_NOT_WRITTEN,
                          ROOT, URL_LIST_HEADER, WRONG_EXPORT, Immutable, example_map,
                          files_in, webvane_dot, windows_path)

# The files of a whole run on page_map.txt, beside the stand-in's record.
DRAWN_FILES = {"page_map.txt", "page_map.dot", "page_map.log", "page_map.svg", "page_map.html",
               "calls.txt"}
# An exception code of a crash, as the stand-in's status: what Windows
# gives a process that dies of an access violation (0xC0000005).
ACCESS_VIOLATION = -1073741819


def draw(wine, folder, *args, graphviz=None, extra_env=None):
    """Runs webvane-draw.exe ARGS in folder: (status, stdout, stderr), the
    texts decoded from UTF-8 (the program's own, written to a file)."""
    env = dict(extra_env or {})
    if graphviz is not None:
        env["WINEPATH"] = windows_path(graphviz)
    result = wine.run(list(args), folder, env)
    return result.status, result.stdout.decode(), result.stderr.decode()


def calls(folder):
    """The stand-in's calls: [[name, arg, ...], ...]."""
    text = (folder / "calls.txt").read_text()
    return [call.split("\n") for call in text.strip("\n").split("\n\n")]


@pytest.fixture
def folder(tmp_path):
    (tmp_path / "page_map.txt").write_bytes(example_map())
    return tmp_path


@pytest.mark.parametrize("args", [["page_map.txt"], ["page_map.txt", ROOT]],
                         ids=["root-from-the-page-map", "root-given"])
def test_draws_the_page_map_in_its_folder(wine, standin_graphviz, folder, args):
    status, out, err = draw(wine, folder, *args, graphviz=standin_graphviz)
    assert status == DRAWN, out + err
    assert files_in(folder) == DRAWN_FILES
    assert "page_map.dot, page_map.html and page_map.svg" in out
    assert (ROOT in out) == (len(args) == 1), "says which root it took"
    assert err == ""
    # The DOT file is webvane's, byte for byte; the picture is GraphViz's.
    assert (folder / "page_map.dot").read_bytes() == webvane_dot(example_map())
    assert (folder / "page_map.log").read_bytes().endswith(b"=> Done\r\n")
    assert b"written by the stand-in dot" in (folder / "page_map.svg").read_bytes()
    [(name, *dot_args)] = calls(folder)
    assert name == "dot" and "-Tsvg" in dot_args


def test_a_wrong_root_is_named_and_drawn_all_the_same(wine, standin_graphviz, folder):
    wrong = "http://www.example.com/"
    status, out, err = draw(wine, folder, "page_map.txt", wrong, graphviz=standin_graphviz)
    assert status == DRAWN, out + err
    assert wrong in err and ROOT in err
    assert files_in(folder) == DRAWN_FILES
    assert (folder / "page_map.dot").read_bytes() == webvane_dot(example_map(), wrong)


def test_names_of_every_kind(wine, standin_graphviz, tmp_path):
    # Spaces, what cmd would take for its own, a letter of Windows-1252 and
    # one that no ANSI code page of the West holds (webvane.exe, which
    # takes ANSI names, is handed short names).
    folder = tmp_path / "Sites & Maps 100% %PATH% !x! ^ (grüße) 'ω'"
    folder.mkdir()
    (folder / "Karte € ω.TXT").write_bytes(example_map())
    status, out, err = draw(wine, folder, "Karte € ω.TXT", graphviz=standin_graphviz)
    assert status == DRAWN, out + err
    assert files_in(folder) == {"Karte € ω.TXT", "karte € ω.dot", "karte € ω.log",
                                "karte € ω.svg", "karte € ω.html", "calls.txt"}
    assert (folder / "karte € ω.dot").read_bytes() == webvane_dot(example_map())

    # Named with its whole path from another folder: the outputs go beside
    # it all the same, and the earlier ones are replaced.
    (folder / "calls.txt").unlink()
    status, out, err = draw(wine, tmp_path, windows_path(folder / "Karte € ω.TXT"),
                            graphviz=standin_graphviz)
    assert status == DRAWN, out + err
    assert files_in(tmp_path) == {folder.name}
    assert len(calls(folder)) == 1


@pytest.mark.parametrize("stand_in, expected, drawn", [
    ("dot:0", DRAWN, True),
    ("dot:3", GRAPHVIZ_FAILED, False),
    (f"dot:{ACCESS_VIOLATION}", GRAPHVIZ_CRASHED, False),
], ids=["succeeds", "fails", "crashes"])
def test_graphviz_ends_as_it_ends(wine, standin_graphviz, folder, stand_in, expected, drawn):
    status, out, err = draw(wine, folder, "page_map.txt", graphviz=standin_graphviz,
                            extra_env={"STANDIN_STATUS": stand_in})
    assert status == expected, out + err
    # The stand-in writes its picture before it ends: a run that failed
    # must not keep it.
    assert files_in(folder) == DRAWN_FILES - ({"page_map.svg"} if not drawn else set())
    if not drawn:
        assert "page_map.dot is ready" in err
        assert "page_map.svg" not in out


def test_without_graphviz_the_html_map_shows_the_site(wine, standin_graphviz, folder):
    # A dot.exe beside the page map is no GraphViz: Windows would start a
    # program of the current folder before those on the PATH.
    shutil.copy(standin_graphviz / "dot.exe", folder / "dot.exe")
    status, out, err = draw(wine, folder, "page_map.txt", extra_env={"WINEPATH": "."})
    assert status == DRAWN, out + err
    assert files_in(folder) == {"page_map.txt", "page_map.dot", "page_map.log", "page_map.html",
                                "dot.exe"}
    assert "page_map.svg is skipped" in out and "https://graphviz.org/" in out
    assert "page_map.dot and page_map.html are in" in out


@pytest.mark.parametrize("name, content, expected", [
    ("page_map.txt", HEADER, EMPTY_GRAPH),
    ("page_map.txt", URL_LIST_HEADER + b"https://www.example.com/\t200\tok\ttext/html\r\n",
     WRONG_EXPORT),
    ("page_map.txt", b"\xef\xbb\xbf" + example_map(), WRONG_EXPORT),
    ("site.dot", example_map(), NAMED_LIKE_OUTPUT),
    ("Site.LOG", example_map(), NAMED_LIKE_OUTPUT),
    ("site.svg", example_map(), NAMED_LIKE_OUTPUT),
    ("Site.Html", example_map(), NAMED_LIKE_OUTPUT),
], ids=["header-only", "url-list", "byte-order-mark", "named-dot", "named-log", "named-svg",
        "named-html"])
def test_refused_page_maps_leave_the_folder_as_it_was(wine, standin_graphviz, tmp_path,
                                                      name, content, expected):
    (tmp_path / name).write_bytes(content)
    status, out, err = draw(wine, tmp_path, name, graphviz=standin_graphviz)
    assert status == expected, out + err
    assert files_in(tmp_path) == {name}
    assert (tmp_path / name).read_bytes() == content
    if expected == WRONG_EXPORT:
        assert "Export Page Map to TAB separated File" in err


def test_an_immutable_folder_is_written_nothing(wine, standin_graphviz, folder):
    with Immutable(folder):
        status, out, err = draw(wine, folder, "page_map.txt", graphviz=standin_graphviz)
    assert status == OUTPUT_NOT_WRITTEN, out + err
    assert files_in(folder) == {"page_map.txt"}
    assert "page_map" in err and out.count("page_map.svg") == 0


@pytest.mark.parametrize("mode", ["read", "write"])
def test_a_log_held_by_another_program_is_left_to_it(wine, win_helper, standin_graphviz,
                                                     folder, mode):
    (folder / "page_map.log").write_bytes(b"the log of an earlier run\r\n")
    holder = wine.start([str(win_helper), "hold", "page_map.log", mode], folder,
                        stdin=subprocess.PIPE, stdout=subprocess.PIPE)
    try:
        assert holder.stdout.readline().strip() == b"held"
        status, out, err = draw(wine, folder, "page_map.txt", graphviz=standin_graphviz)
    finally:
        holder.stdin.close()
        wine.finish(holder, 60)
    assert status == OUTPUT_NOT_WRITTEN, out + err
    assert "another program holds it open" in err
    assert files_in(folder) == {"page_map.txt", "page_map.log"}
    assert (folder / "page_map.log").read_bytes() == b"the log of an earlier run\r\n"


@pytest.fixture
def html_viewer(wine, tmp_path_factory, standin_graphviz):
    """The stand-in, as viewer.exe, made the program that opens HTML files
    for the life of the test: what it is asked to open it records in
    calls.txt, and no browser ever starts (Wine's own command would hand
    the file to the desktop's browser). The command before it is put back
    afterwards."""
    key = r"HKCR\htmlfile\shell\open\command"
    before = wine.run_wine(["reg", "query", key, "/ve"], None)
    old = re.search(rb"REG_(?:EXPAND_)?SZ\s+(.*?)\r?$", before.stdout, re.M)
    viewer = tmp_path_factory.mktemp("viewer") / "viewer.exe"
    shutil.copy(standin_graphviz / "dot.exe", viewer)
    command = f'"{windows_path(viewer)}" "%1"'
    assert wine.run_wine(["reg", "add", key, "/ve", "/d", command, "/f"], None).status == 0
    try:
        yield viewer
    finally:
        if old:
            wine.run_wine(["reg", "add", key, "/ve", "/d", old.group(1).decode(), "/f"], None)
        else:
            wine.run_wine(["reg", "delete", key, "/f"], None)


def test_started_from_explorer_it_opens_the_html_map(wine, wine_kit, standin_graphviz,
                                                     html_viewer, folder):
    # `start /wait` gives the program a console of its own, as Explorer
    # does; there the key read returns at once, as no key can be pressed.
    env = {"WINEPATH": windows_path(standin_graphviz)}
    result = wine.run_wine(["start", "/wait", windows_path(wine_kit / "webvane-draw.exe"),
                            "page_map.txt"], folder, env)
    assert result.status == DRAWN
    assert files_in(folder) == DRAWN_FILES
    # The viewer runs on after the program has ended.
    for _ in range(100):
        if len(calls(folder)) > 1:
            break
        time.sleep(0.1)
    assert calls(folder)[1:] == [["viewer", windows_path(folder / "page_map.html")]]

    # From a prompt it opens nothing.
    (folder / "calls.txt").unlink()
    status, out, err = draw(wine, folder, "page_map.txt", graphviz=standin_graphviz)
    assert status == DRAWN, out + err
    time.sleep(2)  # as long as a viewer above took, many times over
    assert [call[0] for call in calls(folder)] == ["dot"]
