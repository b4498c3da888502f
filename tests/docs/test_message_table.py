"""The failure messages a reader of the report looks up: the README lists
each message of the code's table, word for word, with its code."""

import pathlib
import re

TOP = pathlib.Path(__file__).resolve().parents[2]


def code_messages():
    """The code's table of I/O messages: code -> text, from Windows-1252."""
    source = (TOP / "src/failure/io_check.cc").read_text()
    rows = source[source.index("IoErrorMessages[7]"):]
    rows = rows[:rows.index("};")]
    table = {}
    for code, literals in re.findall(r'\{(\d+),\s*((?:"[^"]*"\s*)+)\}', rows):
        text = "".join(re.findall(r'"([^"]*)"', literals))
        raw = re.sub(r"\\x([0-9A-Fa-f]{2})", lambda m: chr(int(m.group(1), 16)), text)
        table[int(code)] = raw.encode("latin-1").decode("cp1252")
    return table


def readme_messages():
    """The README's rows that name a code: code -> message without its full
    stop, which the report adds."""
    table = {}
    for line in (TOP / "README.md").read_text().splitlines():
        match = re.match(r"\|\s*([^|]+?)\.\s*\|[^|]*\(code (\d+)", line)
        if match:
            table[int(match.group(2))] = match.group(1)
    return table


def test_the_readme_lists_every_message_of_the_code():
    code = code_messages()
    assert len(code) == 7
    assert readme_messages() == code
