"""The failure messages a reader of the report looks up: the README's table
and the manual page's list give the messages of tests/failure_messages.tsv,
each with its code, row for row. The unit tests hold the program to the same
list."""

import pathlib
import re

TOP = pathlib.Path(__file__).resolve().parents[2]


def listed_rows():
    """(code, message) in the list's order: N for the form of any code
    without words of its own, None for memory, which has no code."""
    rows = []
    for line in (TOP / "tests/failure_messages.tsv").read_text("utf-8").splitlines():
        if line.startswith("#") or "\t" not in line:
            continue
        code, message = line.split("\t", 1)
        rows.append((None if code == "memory" else code, message))
    return rows


def plain(text):
    """Text without markup: Markdown's emphasis and code marks, the manual
    page's fonts, quotes and escapes, and runs of blanks made one."""
    for escape, letter in ((r"\(:u", "ü"), (r"\(:o", "ö"), (r"\(:a", "ä"),
                           (r"\(:U", "Ü"), (r"\(:O", "Ö"), (r"\(:A", "Ä"),
                           (r"\(ss", "ß"), (r"\-", "-"), (r"\&", ""),
                           (r"\ ", " ")):
        text = text.replace(escape, letter)
    text = re.sub(r"\\f(?:\(..|\[[^]]*\]|.)", "", text)
    text = re.sub(r'^\.[A-Z]{1,2}\b\s*', "", text)
    text = re.sub(r"[`\"]", "", text)
    text = re.sub(r"(?<![\w/])\*|\*(?!\w)", "", text)
    return re.sub(r"\s+", " ", text).strip()


def row_of(message, meaning):
    """(code, message) as the list gives it: the form with a placeholder for
    the code (N, code) is the list's form with N; an instance of the form
    gives its own number; any other message the first number after "code "
    or "; " in its meaning, None when there is none."""
    form = next(message for code, message in listed_rows() if code == "N")
    stem = form.rsplit("N", 1)[0]
    if message.startswith(stem):
        rest = message[len(stem):]
        return ("N", form) if re.fullmatch(r"N|n|code", rest) else (rest, message)
    number = re.search(r"(?:\bcode |; )(\d+)\b", meaning)
    return (number.group(1) if number else None, message)


def readme_rows():
    """The rows of the README's table of messages, as (code, message)."""
    lines = (TOP / "README.md").read_text("utf-8").splitlines()
    start = next(i for i, line in enumerate(lines)
                 if re.match(r"\|\s*message\s*\|\s*meaning\s*\|", line))
    rows = []
    for line in lines[start + 1:]:
        if not line.startswith("|"):
            break
        if re.match(r"\|[\s:|-]+$", line):
            continue
        cells = [plain(cell) for cell in line.strip().strip("|").split("|")]
        message = cells[0].removesuffix(".")
        rows.append(row_of(message, cells[1]))
    return rows


def manual_rows():
    """The messages the manual page's DIAGNOSTICS give in bold, each with the
    meaning in parentheses after it, as (code, message)."""
    text = (TOP / "webvane.1").read_text("utf-8")
    section = text[text.index(".SH DIAGNOSTICS"):]
    section = section[:section.index("\n.SH ", 1)]
    rows = []
    for match in re.finditer(r'^\.BR? "([^"]+?) ?"(?: \\fI(\w+)\\fP)?'
                             r'(?: "\s*\(([^"]*)\)"|\n\(([^)]*)\))?', section, re.M):
        message = plain(match.group(1) + (" " + match.group(2) if match.group(2) else ""))
        meaning = match.group(3) or match.group(4) or ""
        if match.group(2) or meaning:
            rows.append(row_of(message, meaning))
    return rows


def check(rows, where, in_order):
    listed = listed_rows()
    messages = {message for _, message in listed}
    stem = next(message for code, message in listed if code == "N").rsplit("N", 1)[0]
    given = [row for row in rows if row[1] in messages]
    if in_order:
        assert given == listed, f"{where}: the rows differ from the list"
    else:
        assert sorted(given, key=str) == sorted(listed, key=str), \
            f"{where}: the rows differ from the list"
    for code, message in rows:
        if message not in messages:
            assert message.startswith(stem) and code == message[len(stem):], \
                f"{where}: {message!r} is no message of the list"
            assert code not in {listed_code for listed_code, _ in listed}, \
                f"{where}: {message!r}, but code {code} has words of its own"


def test_the_readme_gives_every_message_with_its_code():
    check(readme_rows(), "README.md", in_order=True)


def test_the_manual_page_gives_every_message_with_its_code():
    check(manual_rows(), "webvane.1", in_order=False)
