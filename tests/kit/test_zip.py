"""The Windows zip as a user unpacks it: the texts a Windows user reads, and
webvane-draw.exe drawing the bundled example under Wine from the unpacked
folder, with a stand-in for GraphViz on the PATH (standin.c, built here as
dot.exe, writes the file named after -o) and without GraphViz.

WEBVANE_KIT names the unpacked zip's folder, the one that holds
webvane.exe; without it these tests are skipped.
"""

import html
import os
import re
import shutil
import subprocess
import sys
from pathlib import Path

import pytest

TOP = Path(__file__).resolve().parents[2]
# Windows programs start the one way the end-to-end tests start them.
sys.path.insert(0, str(TOP / "tests" / "behaviour"))
from conftest import WineRunner, build_windows_program, windows_path  # noqa: E402

KIT = os.environ.get("WEBVANE_KIT")
pytestmark = pytest.mark.skipif(not KIT, reason="WEBVANE_KIT names no unpacked zip")

ROOT = "https://www.example.com/"
TEXTS = ["README.txt", "CHANGES.txt", "LICENSE.txt"]
MANUALS = ["webvane.html", "webvane-draw.html"]
# What a Windows user cannot run or find: Linux's commands, its paths, and
# the build's tools.
LINUX = re.compile(r"\b(apt|apt-get|sudo|dpkg|cmake|cpack|bash|chmod|iconv|ulimit|man|sed|head|"
                   r"od|ls|touch|cat|errno)\b\s|/usr/|/etc/|/dev/|/tmp/|~/|\./build|\$\(")
# Names of files a user makes (the page map and what is drawn of it).
USERS_FILES = re.compile(r"^(map|site|site-utf8|merged|blog|tree)\.")


@pytest.fixture(scope="module")
def kit():
    # Only the tests put programs on Wine's PATH (even an empty WINEPATH
    # adds an entry that finds programs).
    os.environ.pop("WINEPATH", None)
    return Path(KIT).resolve()


@pytest.fixture(scope="module")
def graphviz(tmp_path_factory):
    """A folder holding the stand-in as dot.exe."""
    folder = tmp_path_factory.mktemp("graphviz")
    build_windows_program(Path(__file__).with_name("standin.c"), folder / "dot.exe")
    return folder


@pytest.fixture
def unpacked(tmp_path, kit):
    """A fresh copy of the unpacked folder, as a user has it."""
    copy = tmp_path / kit.name
    shutil.copytree(kit, copy)
    return copy


def files_named(text):
    """The names of files a text names: NAME.exe, NAME.html, NAME.txt,
    NAME.gvpr, without the folder before them."""
    return set(re.findall(r"[\w-]+\.(?:exe|html|txt|gvpr)\b", text))


def test_the_texts_a_windows_user_reads(kit):
    for name in TEXTS:
        text = (kit / name).read_bytes()
        assert text.count(b"\n") == text.count(b"\r\n") > 0, name
        assert not LINUX.search(text.decode()), (name, LINUX.search(text.decode()))
    guide = (kit / "README.txt").read_bytes()
    assert guide.replace(b"\r\n", b"\n") == (TOP / "packaging" / "windows-guide.txt").read_bytes()
    in_zip = {path.name for path in kit.rglob("*")}
    for name in files_named(guide.decode()):
        assert USERS_FILES.match(name) or name in in_zip, f"README.txt names {name}, not in the zip"
    for section in ("Quick start", "Command Prompt", "Why was a run refused?",
                    "The messages and what to do", "Exit statuses"):
        assert section in guide.decode()


def test_the_manual_pages_and_the_examples(kit):
    for name in MANUALS:
        manual = (kit / name).read_text()
        assert manual.startswith("<!DOCTYPE html>") and "</html>" in manual, name
        text = html.unescape(re.sub(r"<[^>]*>", "", manual))
        assert not LINUX.search(text), (name, LINUX.search(text))
        for target in re.findall(r'href="([^"#:]+)"', manual):
            assert (kit / target).exists(), f"{name} links to {target}, not in the zip"
    assert (kit / "examples" / "page_map.txt").read_bytes() == \
        (TOP / "example" / "page_map.txt").read_bytes()
    for recipe in ("tree.gvpr", "merge.gvpr", "section.gvpr"):
        assert (kit / "examples" / recipe).read_bytes() == (TOP / "recipes" / recipe).read_bytes()


def linux_dot(folder):
    """What the Linux program makes of the example page map."""
    exe = os.environ.get("WEBVANE_EXE") or TOP / "build" / "webvane"
    shutil.copy(TOP / "example" / "page_map.txt", folder / "linux.txt")
    subprocess.run([str(exe), "linux.txt", "linux.dot", ROOT], cwd=folder,
                   stdout=subprocess.DEVNULL, check=True, timeout=120)
    return (folder / "linux.dot").read_bytes()


@pytest.mark.parametrize("with_graphviz, status, said", [
    (True, 0, "Drew "),
    (False, 0, "page_map.svg is skipped: page_map.html shows the site"),
])
def test_webvane_draw_draws_the_bundled_example(unpacked, graphviz, tmp_path, with_graphviz,
                                                status, said):
    # As a Command Prompt in the unpacked folder starts it.
    wine = WineRunner(str(unpacked / "webvane.exe"))
    env = {"WINEPATH": windows_path(graphviz)} if with_graphviz else None
    done = wine.run_wine([windows_path(unpacked / "webvane-draw.exe"), r"examples\page_map.txt"],
                         unpacked, env)
    out = (done.stdout + done.stderr).decode("cp437")
    assert done.status == status, out
    assert said in out
    examples = unpacked / "examples"
    assert (examples / "page_map.dot").read_bytes() == linux_dot(tmp_path)
    assert (examples / "page_map.svg").exists() == with_graphviz
    assert (examples / "page_map.html").exists()
    assert not list(examples.glob("*.part"))
