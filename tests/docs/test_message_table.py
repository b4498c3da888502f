"""The failure messages a reader of the report looks up: the README's and the
manual page's tables give each message of tests/failure_messages.tsv, word
for word, with its code. The unit tests hold the program to the same list.

The tables are read by their text, not by their layout: a message is found
wherever it stands in a row, and its code is the row's cell that holds only
a number, or else the first number after the message."""

import pathlib
import re

TOP = pathlib.Path(__file__).resolve().parents[2]

# The placeholder for the code in the form of the codes without words of
# their own, as the docs write it: N, *N*, code, <code>.
PLACEHOLDER = re.compile(r"[<*_]*(?:N|n|code)[>*_]*\b")


def listed_messages():
    """code -> message, N and memory as in the list."""
    table = {}
    for line in (TOP / "tests/failure_messages.tsv").read_text("utf-8").splitlines():
        if line.startswith("#") or "\t" not in line:
            continue
        code, message = line.split("\t", 1)
        table[code] = message
    return table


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


def readme_rows():
    """The rows of every table, cells apart."""
    return [[plain(cell) for cell in line.strip().strip("|").split("|")]
            for line in (TOP / "README.md").read_text("utf-8").splitlines()
            if line.startswith("|") and not re.match(r"\|[\s:|-]+$", line)]


def manual_rows():
    """The rows of the manual page's tables (tbl), cells apart, and each
    paragraph outside them as a row of one cell."""
    rows, block, table = [], [], None
    for line in (TOP / "webvane.1").read_text("utf-8").splitlines():
        if table is not None:  # options and format up to a ".", then rows
            if line.startswith(".TE"):
                table = None
            elif table == "format":
                table = "rows" if line.rstrip().endswith(".") else table
            elif not line.startswith("."):
                rows.append([plain(cell) for cell in line.split("\t")])
            continue
        if re.match(r"\.(TS|TP|PP|P|LP|IP|SH|SS|RS|RE|EX|EE)\b", line):
            rows.append([plain(" ".join(block))])
            block = []
            table = "format" if line.startswith(".TS") else None
        else:
            block.append(plain(line))
    rows.append([plain(" ".join(block))])
    return rows


def codes_given(rows, messages):
    """(message, code) for each message found in rows; code is None when
    no number follows it in its row, and "N" for the form of a code
    without words of its own."""
    form = messages["N"].rsplit("N", 1)[0]
    names = [message for code, message in messages.items() if code != "N"]
    found = []
    for cells in rows:
        text = " | ".join(cells)
        starts = sorted({m.start() for name in names + [form]
                         for m in re.finditer(re.escape(name), text)})
        number_cells = [cell for cell in cells if re.fullmatch(r"\d+", cell)]
        for i, start in enumerate(starts):
            end = starts[i + 1] if i + 1 < len(starts) else len(text)
            segment = text[start:end]
            if segment.startswith(form):
                after = segment[len(form):]
                if PLACEHOLDER.match(after):
                    found.append((messages["N"], "N"))
                else:
                    number = re.match(r"-?\d+", after)
                    found.append((form + (number.group() if number else ""),
                                  "instance"))
                continue
            message = next(name for name in names if segment.startswith(name))
            if len(starts) == 1 and len(number_cells) == 1:
                code = number_cells[0]
            else:
                number = re.search(r"(?<![\w.])\d+(?!\w|\.\d)",
                                   segment[len(message):])
                code = number.group() if number else None
            found.append((message, code))
    return found


def check(rows, where):
    messages = listed_messages()
    found = codes_given(rows, messages)
    for code, message in messages.items():
        wanted = "N" if code == "N" else None if code == "memory" else code
        codes = [given for text, given in found if text == message]
        assert codes, f"{where}: no row gives {message!r}"
        if wanted is not None:
            assert wanted in codes, \
                f"{where}: {message!r} is given with {codes}, not {wanted}"
    for text, given in found:
        if given == "instance":
            code = text.rsplit(" ", 1)[-1]
            assert code not in messages, \
                f"{where}: {text!r}, but code {code} has words of its own"


def test_the_readme_gives_every_message_with_its_code():
    check(readme_rows(), "README.md")


def test_the_manual_page_gives_every_message_with_its_code():
    check(manual_rows(), "webvane.1")
