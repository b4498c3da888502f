"""Every command line the README and the manual page show, run as a user
runs it, in a folder that holds the example page map as map.txt (with
webvane on the PATH): the Linux lines in bash against the Linux builds, the
Command Prompt lines through cmd under Wine against webvane.exe. A listing
of output is compared with what the program or GraphViz really writes.

Not run here, each shown as a skipped case with its reason: a line that
starts PowerShell (Windows only, and Wine has none), the blocks in the
table NOT_RUN, and the drawing recipes of the section on drawing a real
site, which their own tests run.
"""

import re
import shlex
import subprocess
from dataclasses import dataclass
from pathlib import Path

import pytest

from conftest import COMPLETE_RUN, usage, windows_path

TOP = Path(__file__).resolve().parents[2]
ROOT = "https://www.example.com/"

# Blocks that are not run here, by their first line, with the reason.
NOT_RUN = {
    "bash cmake/install_build_tools.sh && cmake -S . -B build && cmake --build build -j2 && "
    "./build/webvane example/page_map.txt example/site.dot https://www.example.com/":
        "the README's first command: tests/stages/12-first-command.sh runs it",
    "bash tests/run_all.sh": "the test command itself",
    "webvane INPUTFILE OUTPUTFILE ROOTURL": "the synopsis, not a command",
    "sudo dpkg -i webvane_0.1~b1_amd64.deb":
        "installing and removing the package: tests/stages/70-packages.sh does",
    r"set PATH=%PATH%;C:\Tools\webvane-0.1b1-win64": "Windows only: a folder of a real Windows",
    "OriginPage  LinkToPage  LinkToPageStatus  LinkToPageTitle  OriginPageDate":
        "the header's layout, not a command",
    "OriginPage  LinkToPage  LinkToPageStatusCode  LinkToPageStatusText":
        "the header's layout, not a command",
    "errno             code  meaning": "tests/docs/test_errno_tables.py checks the table",
    # The conversion to UTF-8 on Windows, broken over lines in the manual page.
    "powershell -c \"[IO.File]::WriteAllText('site-utf8.dot',":
        "Windows only: PowerShell converts",
}

# Sections whose blocks read a page map with letters beyond ASCII.
LETTERS_SECTIONS = {"Letters beyond ASCII", "THE DOT OUTPUT"}

# Sections whose recipes have tests of their own.
DRAWING_SECTIONS = {"Large sites", "Drawing the site", "LARGE SITES", "DRAWING A REAL SITE"}

# Command Prompt blocks, by their first line: run under Wine.
WINDOWS = {
    'powershell -c "(Get-Content map.txt -TotalCount 2)[1].Split([char]9)[0]"',
    "webvane map.txt site.dot https://www.example.com/ >webvane.log",
}

# Bytes beyond ASCII in a page map from Western European Windows.
CP1252_LINES = (b"https://www.example.com/\thttps://www.example.com/\xfcber/\tok\tT\t2026\r\n"
                b"https://www.example.com/\thttps://www.example.com/preis-\x80/\tok\tT\t2026\r\n")


@dataclass
class Block:
    source: str
    line: int
    section: str
    lines: list

    @property
    def first(self):
        return self.lines[0]

    @property
    def id(self):
        return f"{self.source}:{self.line}"


def readme_blocks():
    """The README's code blocks: lines indented by four blanks or more after
    an empty line, with the section they stand in."""
    blocks, section, current = [], "", None
    lines = (TOP / "README.md").read_text().splitlines()
    for number, line in enumerate(lines, 1):
        indent = len(line) - len(line.lstrip(" "))
        if current is not None and (line.strip() == "" or indent >= current[1]):
            current[2].append(line[current[1]:])
            continue
        if current is not None:
            blocks.append(Block("README.md", current[0], section, trimmed(current[2])))
            current = None
        if line.startswith("## "):
            section = line[3:]
        if indent >= 4 and line.strip() and number > 1 and lines[number - 2].strip() == "":
            current = (number, indent, [line[indent:]])
    return blocks


def trimmed(lines):
    while lines and not lines[-1].strip():
        lines.pop()
    return lines


# The troff escapes the manual page's examples use.
TROFF = [(r"\-", "-"), (r"\(:u", "ü"), (r"\(dq", '"'), (r"\(aq", "'"), (r"\&", ""), (r"\e", "\\")]


def manual_blocks():
    """The manual page's example blocks (.EX to .EE), as a reader sees them."""
    blocks, section, current = [], "", None
    for number, line in enumerate((TOP / "webvane.1").read_text().splitlines(), 1):
        if line.startswith(".SH "):
            section = line[4:].strip('"')
        elif line == ".EX":
            current = (number + 1, [])
        elif line == ".EE":
            blocks.append(Block("webvane.1", current[0], section, trimmed(current[1])))
            current = None
        elif current is not None:
            for escape, plain in TROFF:
                line = line.replace(escape, plain)
            current[1].append(line)
    return blocks


def joined(lines):
    """Commands with their continuation lines (a line ending in | or ||)."""
    commands = []
    for line in lines:
        if commands and re.search(r"\|\|?$", commands[-1]):
            commands[-1] += " " + line.strip()
        else:
            commands.append(line)
    return commands


def cases():
    for block in readme_blocks() + manual_blocks():
        reason = NOT_RUN.get(block.first)
        if block.section in DRAWING_SECTIONS:
            reason = "a drawing recipe: the recipes' own tests run it"
        for number, line in enumerate(block.lines):
            if line.startswith("powershell"):
                yield pytest.param(block, id=f"{block.source}:{block.line + number}-powershell",
                                   marks=pytest.mark.skip(reason="PowerShell: Windows only"))
        if reason:
            yield pytest.param(block, id=block.id, marks=pytest.mark.skip(reason=reason))
        elif any(not line.startswith("powershell") for line in block.lines):
            yield pytest.param(block, id=block.id)


@pytest.fixture
def folder(tmp_path, runner):
    """The user's folder: the example page map as map.txt; webvane on the
    PATH through bin/."""
    work = tmp_path / "work"
    work.mkdir()
    (work / "map.txt").write_bytes((TOP / "example/page_map.txt").read_bytes())
    bin_folder = tmp_path / "bin"
    bin_folder.mkdir()
    if runner.name == "wine":
        (bin_folder / "webvane.exe").write_bytes(Path(runner.exe).read_bytes())
    else:
        wrapper = bin_folder / "webvane"
        wrapper.write_text(f'#!/bin/sh\nexec {shlex.join(runner.command([]))} "$@"\n')
        wrapper.chmod(0o755)
    return work


def run_bash(runner, script, folder):
    env = runner.env({"PATH": f"{folder.parent / 'bin'}:{runner.env(None)['PATH']}"})
    return subprocess.run(["bash", "-c", script], cwd=folder, env=env, capture_output=True,
                          timeout=120)


def convert(runner, folder):
    """site.dot from map.txt, for a block that reads it."""
    done = run_bash(runner, f"webvane map.txt site.dot {ROOT} >/dev/null", folder)
    assert done.returncode == 0, done


def normalized(text):
    return " ".join(text.split())


def check_listing(runner, block, folder):
    """A block that shows output: compared with what is really written.
    Returns False when the block is no listing."""
    first = block.first
    if first.startswith("$ "):
        done = run_bash(runner, first[2:], folder)
        real = done.stdout.decode().splitlines()
        for shown, written in zip(block.lines[1:], real):
            assert normalized(written).startswith(normalized(shown))
    elif first.startswith("0000000"):
        done = run_bash(runner, "head -c 120 map.txt | od -c", folder)
        assert normalized(done.stdout.decode()).startswith(normalized(first))
    elif first.startswith("Warning: UTF8") or "Pango-WARNING" in first:
        (folder / "map.txt").write_bytes((folder / "map.txt").read_bytes() + CP1252_LINES)
        convert(runner, folder)
        done = run_bash(runner, "dot -Tsvg site.dot -o site.svg", folder)
        warnings = done.stderr.decode().splitlines()
        mask = re.compile(r"\d+")
        assert mask.sub("N", first) in [mask.sub("N", line) for line in warnings], warnings
    elif first.startswith("Exception "):
        check_report(runner, block, folder)
    elif first == "-> Checking Parameters":
        assert block.lines == COMPLETE_RUN
    elif first == "digraph G":
        convert(runner, folder)
        written = (folder / "site.dot").read_text().splitlines()
        assert set(block.lines) <= set(written)
    else:
        return False
    return True


def check_report(runner, block, folder):
    """A report shown: the same lines, but for the address, from a failure
    of that kind (a full disk, or a folder that is not there)."""
    message = block.lines[1]
    if message.startswith("E/A-Fehler 112"):
        big = "".join(f"{ROOT}p{i}/\t{ROOT}a-long-name-{i}/\tok\tT\t2026\r\n" for i in range(100))
        (folder / "map.txt").write_bytes((folder / "map.txt").read_bytes() + big.encode())
        script = f"ulimit -f 1; webvane map.txt site.dot {ROOT}"
    else:
        script = f"webvane map.txt missing/site.dot {ROOT}"
    done = run_bash(runner, script, folder)
    address = re.compile(r"bei [0-9A-F]{8}\.")
    assert address.sub("", done.stderr.decode()) == address.sub("", "\r\n".join(block.lines) + "\r\n\r\n")
    if message.startswith("E/A-Fehler 112"):
        # Writing the DOT file failed: its last block is lost, and the file
        # ends where the limit cut it, inside a line.
        assert not (folder / "site.dot").read_bytes().endswith(b"\r\n")


def made_files(script):
    """The files a Linux block writes: after -o and > (but the log)."""
    names = re.findall(r"(?:-o |>)([\w.-]+)", script)
    return [name for name in names if name != "webvane.log"]


@pytest.mark.parametrize("block", cases())
def test_recipe(runner, block, folder):
    lines = [line for line in block.lines if not line.startswith("powershell")]
    if block.first in WINDOWS:
        run_in_command_prompt(runner, lines, folder)
        return
    if runner.name == "wine":
        pytest.skip("a Linux line or listing: run against the Linux builds")
    if check_listing(runner, block, folder):
        return
    if block.section in LETTERS_SECTIONS:
        (folder / "map.txt").write_bytes((folder / "map.txt").read_bytes() + CP1252_LINES)
    script = "\n".join(lines)
    if not re.search(r"(^|\s)webvane ", script):
        convert(runner, folder)
    done = run_bash(runner, script, folder)
    if script == "webvane":
        # No parameters: the version and the usage text, refused.
        assert done.returncode == 2
        assert done.stdout.startswith(b"Webvane ") and done.stdout.endswith(usage())
        return
    assert (done.returncode, done.stderr) == (0, b""), done
    for name in made_files(script):
        assert (folder / name).stat().st_size > 0, name
        if name.endswith(".svg"):
            assert b"<svg" in (folder / name).read_bytes()
    if "sed -n 2p map.txt | cut -f1" in script:
        assert done.stdout.decode().splitlines()[0] == ROOT
    if script.startswith("head -4 site.dot"):
        assert b'"about/"' in done.stdout
    if "cat webvane.log" in script:
        # The same with the page map's name mistyped: the refusal is shown.
        (folder / "map.txt").rename(folder / "other.txt")
        done = run_bash(runner, script, folder)
        assert b"-> Parameters Not Accepted\r\n" in done.stdout, done


def run_in_command_prompt(runner, lines, folder):
    """Runs the lines from a batch file under Wine, with webvane's folder on
    the PATH, once with the page map and once with its name mistyped. A
    stand-in dot.cmd records its arguments: Wine has no GraphViz."""
    if runner.name != "wine":
        pytest.skip("a Command Prompt line: run against webvane.exe under Wine")
    (folder / "dot.cmd").write_bytes(b"@echo %* >dot-args.txt\r\n")
    batch = folder.parent / "recipe.bat"
    script = [f"@set PATH={windows_path(folder.parent / 'bin')};%PATH%", "@echo off",
              *joined(lines)]
    batch.write_bytes("".join(line + "\r\n" for line in script).encode())
    done = runner.run_wine(["cmd", "/c", windows_path(batch)], folder)
    assert done.status == 0, done
    links = (folder / "map.txt").read_bytes().count(b"\n") - 1
    assert (folder / "site.dot").read_bytes().count(b" -> ") == links
    assert (folder / "dot-args.txt").read_bytes().split() == [b"-Tsvg", b"site.dot", b"-o",
                                                              b"site.svg"]
    (folder / "dot-args.txt").unlink()
    (folder / "map.txt").rename(folder / "other.txt")
    done = runner.run_wine(["cmd", "/c", windows_path(batch)], folder)
    assert b"-> Parameters Not Accepted\r\n" in done.stdout, done
    if any(line.startswith("exit /b") for line in lines):
        assert done.status == 2
        assert not (folder / "dot-args.txt").exists()
