"""The three parameters, the existence test of the page map, and the two
refusals (parameters, header) that end a run with the usage text."""

import calendar
import os

import pytest

from conftest import (COMPLETE_RUN, HEADER, assert_graphviz_reads, dot_file, failure_report,
                      folder_state, make_files, transcript, usage)

ROOT = "http://a.b/"
PAGE_MAP = HEADER + b"http://a.b/x\thttp://a.b/y\r\n"
GRAPH = dot_file('  "x" -> "y";')
OLD_DOT = b"an older graph\r\n"

PARAMETERS_REFUSED = transcript("-> Checking Parameters", "-> Parameters Not Accepted")
HEADER_REFUSED = transcript(*COMPLETE_RUN[:COMPLETE_RUN.index("-> XENU Header Accepted")],
                            "-> XENU Header Not Accepted")


LONG_FOLDER = "f" * 200
LONG_NAME = LONG_FOLDER + "/" + "m" * 55 + ".txt"  # 260 bytes

# Command lines that are refused, with the files they find.
PARAMETER_REFUSALS = [
    pytest.param({}, [], id="no-parameters"),
    pytest.param({"map.txt": PAGE_MAP}, ["map.txt"], id="one-parameter"),
    pytest.param({"map.txt": PAGE_MAP}, ["--help"], id="help-is-no-option"),
    pytest.param({"map.txt": PAGE_MAP}, ["map.txt", "out.dot"], id="two-parameters"),
    pytest.param({}, ["map.txt", "out.dot", ROOT], id="missing-input"),
    pytest.param({"sub": None}, ["sub/map.txt", "out.dot", ROOT], id="missing-input-in-folder"),
    pytest.param({"map.txt": PAGE_MAP}, ["nowhere/map.txt", "out.dot", ROOT],
                 id="input-in-missing-folder"),
    pytest.param({"map.txt": None}, ["map.txt", "out.dot", ROOT], id="folder-as-input"),
    pytest.param({"map.txt": PAGE_MAP}, [" \t ", "out.dot", ROOT], id="blank-input-name"),
    pytest.param({"map.txt": PAGE_MAP}, ["*", "out.dot", ROOT], id="lone-star-finds-dot-folder"),
    pytest.param({"m1": None, "m2.txt": PAGE_MAP}, ["m*", "out.dot", ROOT],
                 id="wildcard-first-finds-folder", marks=pytest.mark.native_only),
    pytest.param({"sub/map.txt": PAGE_MAP}, ["s*/map.txt", "out.dot", ROOT],
                 id="wildcard-in-folder-part"),
    pytest.param({LONG_NAME: PAGE_MAP}, [LONG_NAME, "out.dot", ROOT],
                 id="input-name-over-259-bytes"),
    # Only A-Z are folded, so a UTF-8 letter in another case is another name.
    pytest.param({"Ärzte.txt": PAGE_MAP}, ["äRZTE.txt", "out.dot", ROOT],
                 id="utf-8-letters-not-folded", marks=pytest.mark.native_only),
]

# Page maps whose first line is refused as the header.
HEADER_REFUSALS = [
    pytest.param(b"", id="empty-page-map"),
    pytest.param(b"\r\n" + PAGE_MAP, id="empty-first-line"),
    pytest.param(b"\x1a" + PAGE_MAP, id="byte-26-first"),
    pytest.param(HEADER.replace(b"LinkToPageTitle\t", b""), id="header-missing-column"),
    pytest.param(HEADER.replace(b"\t", b" "), id="header-names-separated-by-blanks"),
    pytest.param(b"LinkToPage\tOriginPage\tLinkToPageStatus\tLinkToPageTitle\tOriginPageDate\r\n",
                 id="header-names-in-other-order"),
    pytest.param(HEADER.replace(b"Date", b"Date Time"), id="header-text-after-last-name"),
    pytest.param(b"\xef\xbb\xbf" + PAGE_MAP, id="header-after-byte-order-mark"),
    pytest.param(PAGE_MAP.decode().encode("utf-16"), id="page-map-in-utf-16"),
    pytest.param(b"OriginPage\tLinkToPage\tLinkToPageStatusText\tLinkToPageStatusCode\t"
                 b"LinkToPageTitle\r\n", id="later-header-with-text-before-code"),
]


@pytest.mark.parametrize("existing_output", [False, True], ids=["no-dot-file", "dot-file-exists"])
@pytest.mark.parametrize("entries, args", PARAMETER_REFUSALS)
def test_refused_parameters_give_usage_and_touch_nothing(runner, tmp_path, entries, args,
                                                         existing_output):
    make_files(tmp_path, entries)
    if existing_output:
        (tmp_path / "out.dot").write_bytes(OLD_DOT)
    before = folder_state(tmp_path)
    result = runner.run(args, cwd=tmp_path)
    assert result.stdout == PARAMETERS_REFUSED + usage(runner.program)
    assert (result.stderr, result.status) == (b"", 2)
    assert folder_state(tmp_path) == before


@pytest.mark.parametrize("existing_output", [False, True], ids=["no-dot-file", "dot-file-exists"])
@pytest.mark.parametrize("page_map", HEADER_REFUSALS)
def test_refused_header_gives_usage_and_creates_no_dot_file(runner, tmp_path, page_map,
                                                            existing_output):
    (tmp_path / "map.txt").write_bytes(page_map)
    if existing_output:
        (tmp_path / "out.dot").write_bytes(OLD_DOT)
    before = folder_state(tmp_path)
    result = runner.run(["map.txt", "out.dot", ROOT], cwd=tmp_path)
    assert result.stdout == HEADER_REFUSED + usage(runner.program)
    assert (result.stderr, result.status) == (b"", 2)
    assert folder_state(tmp_path) == before


def test_parameters_are_trimmed_and_lower_cased(runner, tmp_path):
    (tmp_path / "map.txt").write_bytes(HEADER + b"http://a.b/x\tHTTP://A.B/y\r\n")
    result = runner.run([" \tMAP.txt ", "  Out.DOT\t", " HTTP://A.B/ \r\n"], cwd=tmp_path)
    assert (result.stdout, result.stderr, result.status) == (transcript(*COMPLETE_RUN), b"", 0)
    assert sorted(folder_state(tmp_path)) == ["map.txt", "out.dot"]
    assert (tmp_path / "out.dot").read_bytes() == dot_file('  "x" -> "HTTP://A.B/y";')
    assert_graphviz_reads(tmp_path / "out.dot")


def test_parameters_after_the_third_are_ignored(runner, tmp_path):
    (tmp_path / "map.txt").write_bytes(PAGE_MAP)
    result = runner.run(["map.txt", "out.dot", ROOT, "other.txt", "", "*"], cwd=tmp_path)
    assert (result.stdout, result.stderr, result.status) == (transcript(*COMPLETE_RUN), b"", 0)
    assert folder_state(tmp_path) == {"map.txt": PAGE_MAP, "out.dot": GRAPH}
    assert_graphviz_reads(tmp_path / "out.dot")


@pytest.mark.parametrize("entries, name", [
    pytest.param({"map.txt": PAGE_MAP}, "m*.txt", id="star"),
    pytest.param({"map.txt": PAGE_MAP}, "ma?.txt", id="question-mark"),
    pytest.param({"Map.TXT": PAGE_MAP}, "M?P.*", id="matched-in-any-letter-case"),
    pytest.param({"sub/map.txt": PAGE_MAP}, "SUB/*.txt", id="in-a-folder"),
    # "-" sorts before ".", so a lone star finds a file first.
    pytest.param({"-": b"", "map.txt": PAGE_MAP}, "*", id="lone-star-finds-a-name-before-dot",
                 marks=pytest.mark.native_only),
])
def test_wildcard_name_passes_existence_test_but_cannot_be_opened(runner, tmp_path, entries,
                                                                   name):
    make_files(tmp_path, entries)
    before = folder_state(tmp_path)
    result = runner.run([name, "out.dot", ROOT], cwd=tmp_path)
    assert result.stdout == transcript(*COMPLETE_RUN[:COMPLETE_RUN.index("-> Input File Opened")])
    assert failure_report(runner, "E/A-Fehler 123").fullmatch(result.stderr), result.stderr
    assert result.status == 1
    assert folder_state(tmp_path) == before


def utc(*when):
    return calendar.timegm((*when, 0, 0, 0))


# Last-modification times (UTC) and time zones (POSIX TZ: "EAST-1" is one hour
# east of Greenwich) that pass or fail the test for the years 1980 to 2107
# in local time.
TIMES = [
    pytest.param(utc(1979, 12, 31, 23, 30, 0), "UTC0", False, id="1979-in-utc"),
    pytest.param(utc(1979, 12, 31, 23, 30, 0), "EAST-1", True, id="1980-in-local-time"),
    pytest.param(utc(1980, 1, 1, 0, 30, 0), "WEST+1", False, id="1979-in-local-time"),
    pytest.param(utc(1980, 1, 1, 0, 0, 0), "UTC0", True, id="first-second-of-1980"),
    pytest.param(utc(1970, 1, 1, 0, 0, 0), "UTC0", False, id="1970"),
    pytest.param(utc(2107, 12, 31, 23, 59, 59), "UTC0", True, id="last-second-of-2107"),
    pytest.param(utc(2108, 1, 1, 0, 0, 0), "UTC0", False, id="2108"),
]


@pytest.mark.native_only
@pytest.mark.parametrize("mtime, zone, accepted", TIMES)
def test_page_map_must_be_modified_in_1980_to_2107_local_time(runner, tmp_path, mtime, zone,
                                                              accepted):
    (tmp_path / "map.txt").write_bytes(PAGE_MAP)
    os.utime(tmp_path / "map.txt", (mtime, mtime))
    result = runner.run(["map.txt", "out.dot", ROOT], cwd=tmp_path, extra_env={"TZ": zone})
    assert (result.stderr, result.status) == (b"", 0 if accepted else 2)
    if accepted:
        assert result.stdout == transcript(*COMPLETE_RUN)
        assert (tmp_path / "out.dot").read_bytes() == GRAPH
        assert_graphviz_reads(tmp_path / "out.dot")
    else:
        assert result.stdout == PARAMETERS_REFUSED + usage(runner.program)
        assert not (tmp_path / "out.dot").exists()
