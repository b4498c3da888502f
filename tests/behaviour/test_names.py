"""File names: found in any letter case as the Windows file system finds
them, created lower-cased, never cut short, and never the page map as the
DOT file."""

import os
import stat

import pytest

from conftest import (COMPLETE_RUN, HEADER, assert_converted, dot_file, failure_report,
                      folder_state, make_files, transcript)

ROOT = "a/"


def page_map_to(target):
    return HEADER + b"a/x\ta/" + target.encode() + b"\r\n"


def graph(target):
    return dot_file(f'  "x" -> "{target}";')


# Files on disk, the name given for the page map, and which file is read
# (each page map points to its own target).
LOOKUPS = [
    pytest.param({"Map.TXT": page_map_to("upper")}, "Map.TXT", "upper", id="file-in-mixed-case"),
    pytest.param({"Data/Sub/Map.TXT": page_map_to("deep")}, "DATA/sub/MAP.txt", "deep",
                 id="folders-in-mixed-case"),
    pytest.param({"map.txt": page_map_to("exact"), "MAP.TXT": page_map_to("upper")}, "MAP.TXT",
                 "exact", id="exact-spelling-first"),
    pytest.param({"Map.txt": page_map_to("Mixed"), "MAP.TXT": page_map_to("upper"),
                  "mAP.txt": page_map_to("lower")}, "map.txt", "upper",
                 id="else-first-in-byte-order", marks=pytest.mark.native_only),
    pytest.param({"Sub": None, "Map.TXT": page_map_to("up")}, "sub/../map.txt", "up",
                 id="through-dot-dot"),
    pytest.param({"[m].txt": page_map_to("brackets"), "m.txt": page_map_to("plain")}, "[m].txt",
                 "brackets", id="brackets-are-ordinary"),
    # Lower-casing A-Z only keeps UTF-8 names whole.
    pytest.param({"Ärzte.txt": page_map_to("utf8")}, "ÄRZTE.txt", "utf8",
                 id="utf-8-name-not-damaged", marks=pytest.mark.native_only),
]


@pytest.mark.parametrize("entries, name, target", LOOKUPS)
def test_page_map_found_in_any_letter_case(runner, tmp_path, entries, name, target):
    make_files(tmp_path, entries)
    result = runner.run([name, "out.dot", ROOT], cwd=tmp_path)
    assert_converted(result, tmp_path / "out.dot", graph(target))


# Files on disk, the name given for the DOT file, and where the graph lands.
OUTPUTS = [
    pytest.param({}, "Graph.DOT", "graph.dot", id="new-file-lower-cased"),
    pytest.param({"Sub": None}, "SUB/New.Dot", "Sub/new.dot",
                 id="new-file-lower-cased-in-found-folder"),
    pytest.param({"Graph.DOT": b"old graph\r\n" * 50}, "graph.dot", "Graph.DOT",
                 id="existing-file-found-in-any-case"),
    pytest.param({"graph.dot": b"old", "Graph.DOT": b"other"}, "GRAPH.DOT", "graph.dot",
                 id="exact-spelling-first"),
    pytest.param({"Sub": None, "GRAPH.dot": b"old"}, "./sub/../Graph.Dot", "GRAPH.dot",
                 id="existing-file-through-dot-dot"),
]


@pytest.mark.parametrize("entries, name, written", OUTPUTS)
def test_dot_file_found_in_any_case_or_created_lower_cased(runner, tmp_path, entries, name,
                                                           written):
    make_files(tmp_path, {"map.txt": page_map_to("y"), **entries})
    expected = folder_state(tmp_path)
    expected[written] = graph("y")
    result = runner.run(["map.txt", name, ROOT], cwd=tmp_path)
    assert_converted(result, tmp_path / written, graph("y"))
    assert folder_state(tmp_path) == expected


@pytest.mark.native_only
def test_existing_dot_file_is_emptied_in_place(runner, tmp_path):
    make_files(tmp_path, {"map.txt": page_map_to("y"), "Graph.DOT": b"old graph\r\n" * 50})
    link = tmp_path / "other-name.dot"
    os.link(tmp_path / "Graph.DOT", link)
    os.chmod(link, 0o604)
    before = os.stat(link)
    result = runner.run(["map.txt", "Graph.DOT", ROOT], cwd=tmp_path)
    assert_converted(result, tmp_path / "Graph.DOT", graph("y"))
    after = os.stat(tmp_path / "Graph.DOT")
    assert (after.st_ino, after.st_nlink, after.st_uid, after.st_gid, stat.S_IMODE(after.st_mode)) \
        == (before.st_ino, 2, before.st_uid, before.st_gid, 0o604)
    assert link.read_bytes() == graph("y")


LONG_FOLDER = "d" * 200  # names of 259 bytes need a folder: 255 is a name's limit


# Names that fail when the DOT file is opened: files on disk, page-map name,
# DOT file name, and the message of the report.
PM = page_map_to("y")
OUTPUT_FAILURES = [
    pytest.param({"map.txt": PM}, "map.txt", "nowhere/graph.dot", "Ungültiger Dateiname",
                 id="folder-missing"),
    pytest.param({"map.txt": PM}, "map.txt", "nowhere/deeper/graph.dot",
                 "Ungültiger Dateiname", id="folders-missing"),
    pytest.param({"map.txt": PM}, "map.txt", "g*.dot", "E/A-Fehler 123", id="star-in-name"),
    pytest.param({"map.txt": PM, "graph.dot": b"old"}, "map.txt", "graph.do?",
                 "E/A-Fehler 123", id="question-mark-matching-file"),
    pytest.param({"map.txt": PM, LONG_FOLDER: None}, "map.txt", LONG_FOLDER + "/" + "g" * 59,
                 "E/A-Fehler 206", id="name-of-260-bytes-not-cut-short"),
    pytest.param({"map.txt": PM}, "map.txt", "g" * 5000, "E/A-Fehler 206",
                 id="name-of-5000-bytes"),
    pytest.param({"map.txt": PM}, "map.txt", "map.txt", "E/A-Fehler 32", id="page-map-itself"),
    pytest.param({"map.txt": PM}, "map.txt", "MAP.TXT", "E/A-Fehler 32",
                 id="page-map-in-upper-case"),
    pytest.param({"Map.TXT": PM, "Sub": None}, "MAP.txt", "./sub/../map.TXT", "E/A-Fehler 32",
                 id="page-map-found-by-other-spelling"),
    pytest.param({"map.txt": PM, "link.dot": ("hard", "map.txt")}, "map.txt", "link.dot",
                 "E/A-Fehler 32", id="hard-link-to-page-map"),
    pytest.param({"map.txt": PM, "link.dot": ("soft", "map.txt")}, "map.txt", "link.dot",
                 "E/A-Fehler 32", id="symbolic-link-to-page-map"),
    pytest.param({"map.txt": PM, "Sub": None, "Sub/Link.dot": ("soft", "../map.txt")},
                 "map.txt", "SUB/link.DOT", "E/A-Fehler 32",
                 id="symbolic-link-found-in-any-case"),
]


@pytest.mark.parametrize("entries, input_name, output_name, message", OUTPUT_FAILURES)
def test_dot_file_that_cannot_be_opened_fails_and_changes_nothing(
        runner, tmp_path, entries, input_name, output_name, message):
    make_files(tmp_path, entries)
    before = folder_state(tmp_path)
    result = runner.run([input_name, output_name, ROOT], cwd=tmp_path)
    opening = COMPLETE_RUN.index("-> Opening Output File")
    assert result.stdout == transcript(*COMPLETE_RUN[:opening + 1])
    assert failure_report(runner, message).fullmatch(result.stderr), result.stderr
    assert result.status == 1
    assert folder_state(tmp_path) == before


# Windows counts the folder it runs in towards the limit as well.
@pytest.mark.native_only
@pytest.mark.parametrize("input_name, output_name", [
    pytest.param(LONG_FOLDER + "/" + "m" * 54 + ".txt", "graph.dot", id="page-map"),
    pytest.param("map.txt", LONG_FOLDER + "/" + "g" * 54 + ".dot", id="dot-file"),
])
def test_names_of_259_bytes_are_used_whole(runner, tmp_path, input_name, output_name):
    assert max(len(input_name), len(output_name)) == 259
    make_files(tmp_path, {input_name: page_map_to("y"), LONG_FOLDER + "/": None})
    result = runner.run([input_name, output_name, ROOT], cwd=tmp_path)
    assert_converted(result, tmp_path / output_name, graph("y"))
