"""The errno codes of tests/errno_codes.tsv, which the unit tests hold the
program to: the README and the manual page list the same errno names with
the same codes."""

import pathlib
import re

TOP = pathlib.Path(__file__).resolve().parents[2]


def code_table():
    table = {}
    for line in (TOP / "tests/errno_codes.tsv").read_text().splitlines():
        if line.startswith("#") or "\t" not in line:
            continue
        name, code = line.split("\t")
        table[name] = int(code)
    return table


def add_row(table, names, code, where):
    for name in names:
        assert name not in table, f"{where}: {name} stands twice"
        table[name] = int(code)


def readme_table():
    table = {}
    inside = False
    for line in (TOP / "README.md").read_text().splitlines():
        if re.match(r"\|\s*errno\s*\|\s*code\s*\|", line):
            inside = True
            continue
        if inside and not line.startswith("|"):
            break
        if inside and not line.startswith("|-") and not line.startswith("|:"):
            first, code = [cell.strip() for cell in line.split("|")[1:3]]
            names = re.findall(r"`(E[A-Z0-9]+)`", first) or [first]
            add_row(table, names, code, f"README.md: {line}")
    return table


def manual_table():
    table = {}
    lines = (TOP / "webvane.1").read_text().splitlines()
    start = next(i for i, line in enumerate(lines)
                 if re.match(r"errno\s+code\s", line))
    for line in lines[start + 1:]:
        if line.startswith(".EE"):
            break
        match = re.match(r"(any other|E[A-Z0-9]+(?:, E[A-Z0-9]+)*)\s+(\d+)\s",
                         line)
        assert match, f"webvane.1: not a row of the table: {line!r}"
        add_row(table, match.group(1).split(", "), match.group(2),
                f"webvane.1: {line}")
    return table


def test_the_readme_lists_the_listed_codes():
    assert readme_table() == code_table()


def test_the_manual_page_lists_the_listed_codes():
    assert manual_table() == code_table()
