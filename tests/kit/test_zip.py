"""The Windows zip as a user unpacks it, its draw-site.bat run under Wine
through cmd /c: with a stand-in for GraphViz on the PATH (standin.c, built
here as dot.exe and gvpr.exe, records its arguments and writes the file
named after -o), without GraphViz, and when webvane refuses or fails.
Beside it the files a user reads on Windows.

WEBVANE_KIT names the unpacked zip's folder, the one that holds
webvane.exe; without it these tests are skipped.
"""

import os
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
# cmd's status for a program it cannot start, which draw-site.bat ends
# with when dot is missing. Wine hands on only its low byte as the status
# of the Unix process.
NO_GRAPHVIZ = 9009 % 256


@pytest.fixture(scope="module")
def kit():
    # Only the tests put programs on Wine's PATH (even an empty WINEPATH
    # adds an entry that finds programs).
    os.environ.pop("WINEPATH", None)
    return Path(KIT).resolve()


@pytest.fixture(scope="module")
def wine(kit):
    return WineRunner(str(kit / "webvane.exe"))


@pytest.fixture(scope="module")
def graphviz(tmp_path_factory):
    """A folder holding the stand-in as dot.exe and gvpr.exe."""
    folder = tmp_path_factory.mktemp("graphviz")
    build_windows_program(Path(__file__).with_name("standin.c"), folder / "dot.exe")
    shutil.copy(folder / "dot.exe", folder / "gvpr.exe")
    return folder


@pytest.fixture
def folder(tmp_path, kit, wine):
    """The user's folder, holding the zip's example page map."""
    shutil.copy(kit / "examples" / "page_map.txt", tmp_path / "page_map.txt")
    return tmp_path


def draw_site(wine, kit, folder, *args, extra_env=None):
    """cmd /c draw-site.bat ARGS in folder: (status, stdout, stderr)."""
    result = wine.run_wine(["cmd", "/c", windows_path(kit / "draw-site.bat"), *args], folder,
                           extra_env)
    return result.status, result.stdout.decode("cp437"), result.stderr.decode("cp437")


def calls(folder):
    """The stand-in's calls: [[name, arg, ...], ...]."""
    text = (folder / "calls.txt").read_text()
    return [call.split("\n") for call in text.strip("\n").split("\n\n")]


def expected_dot(kit, folder):
    """What the Linux program makes of the same page map."""
    exe = os.environ.get("WEBVANE_EXE") or TOP / "build" / "webvane"
    subprocess.run([str(exe), "page_map.txt", "linux.dot", ROOT], cwd=folder,
                   stdout=subprocess.DEVNULL, check=True, timeout=120)
    return (folder / "linux.dot").read_bytes()


@pytest.mark.parametrize("dot_status", [0, 3])
def test_draws_the_tree_where_dot_can_be_started(wine, kit, graphviz, folder, dot_status):
    status, out, err = draw_site(wine, kit, folder, "page_map.txt", ROOT, extra_env={
        "WINEPATH": windows_path(graphviz), "STANDIN_STATUS": f"dot:{dot_status}"})
    assert status == dot_status, out + err
    assert (folder / "site.dot").read_bytes() == expected_dot(kit, folder)
    assert (folder / "webvane.log").read_bytes().endswith(b"=> Done\r\n")
    tree = windows_path(kit / "examples" / "tree.gvpr")
    assert calls(folder) == [
        ["gvpr", "-f", tree, "-o", "site-tree.dot", "site.dot"],
        ["dot", "-Grankdir=LR", "-Tsvg", "site-tree.dot", "-o", "site.svg"],
    ]
    assert (folder / "site.svg").exists()
    assert ("site.svg is drawn" in out) == (dot_status == 0)
    assert err == ""

    # The same calls, made with the real GraphViz here, draw the site.
    (folder / "site.svg").unlink()
    for name, *args in calls(folder):
        args = [str(kit / "examples" / "tree.gvpr") if a == tree else a for a in args]
        subprocess.run([name, *args], cwd=folder, check=True, timeout=120)
    assert b"</svg>" in (folder / "site.svg").read_bytes()


def test_without_graphviz_site_dot_is_ready(wine, kit, folder):
    status, out, err = draw_site(wine, kit, folder, "page_map.txt", ROOT)
    assert status == NO_GRAPHVIZ
    assert "https://graphviz.org/download/" in out
    assert "site.dot is ready" in out
    assert (folder / "site.dot").read_bytes() == expected_dot(kit, folder)
    assert not (folder / "site.svg").exists()
    assert err == ""


@pytest.mark.parametrize("args, status, shown, on_error", [
    pytest.param(["page_map.txt"], 2, "Usage: draw-site PAGEMAP ROOTURL", "",
                 id="no-root-url"),
    pytest.param(["no_such_map.txt", ROOT], 2,
                 "-> Parameters Not Accepted\r\n", "", id="page-map-missing-refused-by-webvane"),
    pytest.param(["page_map.txt", ROOT], 1, "-> Opening Output File", "Exception EInOutError",
                 id="site-dot-cannot-be-written"),
])
def test_webvane_refused_or_failed_draws_nothing(wine, kit, graphviz, folder, args, status, shown,
                                                 on_error):
    # A folder named site.dot cannot be opened as a file.
    if status == 1:
        (folder / "site.dot").mkdir()
    result = draw_site(wine, kit, folder, *args, extra_env={"WINEPATH": windows_path(graphviz)})
    assert result[0] == status, result
    assert shown in result[1]
    assert ("There is no page map no_such_map.txt in Z:\\" in result[1]) == (args[0] != "page_map.txt")
    assert on_error in result[2]
    assert not (folder / "calls.txt").exists()
    assert not (folder / "site.svg").exists()


def test_the_files_a_windows_user_reads(kit):
    batch = (kit / "draw-site.bat").read_bytes()
    readme = (kit / "README.txt").read_bytes()
    for text in (batch, readme):
        assert text.count(b"\n") == text.count(b"\r\n") > 0
    assert readme.replace(b"\r\n", b"\n") == (TOP / "README.md").read_bytes()
    manual = (kit / "webvane.html").read_text()
    assert manual.startswith("<!DOCTYPE html>")
    assert "turn a link checker" in manual and "</html>" in manual
    assert (kit / "examples" / "page_map.txt").read_bytes() == \
        (TOP / "example" / "page_map.txt").read_bytes()
    for recipe in ("tree.gvpr", "merge.gvpr", "section.gvpr"):
        assert (kit / "examples" / recipe).read_bytes() == (TOP / "recipes" / recipe).read_bytes()
