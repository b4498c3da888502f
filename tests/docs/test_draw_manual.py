"""webvane-draw's manual page against the program: each exit status has its
row in the EXIT STATUS table, the table has no row for a status the program
never gives, and each sentence DIAGNOSTICS quotes is one the program says."""

import pathlib
import re

import pytest

TOP = pathlib.Path(__file__).resolve().parents[2]


def program_statuses():
    """number -> name, as draw_status.h lists them."""
    header = (TOP / "src/draw/draw_status.h").read_text("ascii")
    return {int(number): name
            for name, number in re.findall(r"^\s*(\w+) = (\d+),", header, re.M)}


def manual_rows():
    """number -> the row's text, from the EXIT STATUS section's .TP rows."""
    page = (TOP / "webvane-draw.1").read_text("utf-8")
    section = page.split("\n.SH EXIT STATUS\n", 1)[1].split("\n.SH ", 1)[0]
    rows = {}
    for row in section.split(".TP\n")[1:]:
        head, _, text = row.partition("\n")
        number = int(re.fullmatch(r"\.B (\d+)", head).group(1))
        assert number not in rows, f"status {number} has two rows"
        rows[number] = text.split("\n.PP", 1)[0].strip()
    return rows


STATUSES = program_statuses()


def test_the_header_lists_the_statuses():
    assert sorted(STATUSES) == list(range(len(STATUSES))), STATUSES


@pytest.mark.parametrize("number", sorted(STATUSES),
                         ids=lambda n: f"{n}-{STATUSES[n]}")
def test_each_status_has_its_row(number):
    assert manual_rows().get(number), f"no row for {STATUSES[number]}"


def test_no_row_without_a_status():
    assert set(manual_rows()) <= set(STATUSES)


def quoted_sentences():
    """The bold quotes that head the DIAGNOSTICS entries."""
    page = (TOP / "webvane-draw.1").read_text("utf-8")
    section = page.split("\n.SH DIAGNOSTICS\n", 1)[1].split("\n.SH ", 1)[0]
    heads = re.findall(r"^\.TP\n\.B (.*)$", section, re.M)
    return [quote for head in heads for quote in re.findall(r'"([^"]+)"', head)]


@pytest.mark.parametrize("sentence", quoted_sentences())
def test_each_quoted_sentence_is_said(sentence):
    source = (TOP / "src/draw/draw_run.cc").read_text("ascii")
    # The program's sentences are C++ literals, split over lines.
    said = re.sub(r'"\s*\n\s*"', "", source)
    assert sentence in said


def test_the_layout_limit_given_is_the_maps():
    """The number of nodes and links above which the HTML map shows a
    summary by folder, as the manual page and the README give it."""
    script = (TOP / "web/src/map.js").read_text("utf-8")
    limit = int(re.search(r"^const LayoutLimit = ([\d_]+);", script, re.M).group(1).replace("_", ""))
    said = f"{limit:,} nodes and links"
    for doc in ("webvane-draw.1", "README.md"):
        text = " ".join((TOP / doc).read_text("utf-8").split())
        assert said in text, doc
