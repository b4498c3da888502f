"""The table of system errors written once, in the code: the README and the
manual page list the same errno names with the same codes."""

import pathlib
import re

TOP = pathlib.Path(__file__).resolve().parents[2]


def named_codes():
    """The Windows codes that the seam's header names."""
    source = (TOP / "src/platform/os.h").read_text()
    return {name: int(code) for name, code in
            re.findall(r"constexpr int32_t (\w+) = (\d+);", source)}


def code_table():
    source = (TOP / "src/platform/posix/error_codes.cc").read_text()
    rows = source[source.index("CodeTable[]"):]
    rows = rows[:rows.index("};")]
    named = named_codes()
    table = {name: int(code) if code.isdigit() else named[code] for name, code in
             re.findall(r"\{\s*(E[A-Z0-9]+)\s*,\s*(\w+)\s*\}", rows)}
    other = re.search(r"OtherFailure\s*=\s*(\w+)", source).group(1)
    table["any other"] = int(other) if other.isdigit() else named[other]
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


def test_the_readme_lists_the_codes_of_the_code():
    assert readme_table() == code_table()


def test_the_manual_page_lists_the_codes_of_the_code():
    assert manual_table() == code_table()
