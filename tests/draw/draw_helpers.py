"""webvane-draw run end to end: natively with the real GraphViz, and as
webvane-draw.exe under Wine in the Windows build's folder as a user gets
it (`cmake --install` of the Windows build, the zip's top folder), with
stand-ins for GraphViz.

WEBVANE_DRAW_BUILD names the native build tree (build/ unless given),
WEBVANE_DRAW_WINDOWS_BUILD the Windows one (build-win/ unless given).
"""

import os
import subprocess
import sys
import types
from pathlib import Path

import pytest

TOP = Path(__file__).resolve().parents[2]


def behaviour_module():
    """The end-to-end suite's conftest, under a name of its own: Windows
    programs start the one way those tests start them."""
    path = TOP / "tests" / "behaviour" / "conftest.py"
    module = types.ModuleType("behaviour_conftest")
    module.__file__ = str(path)
    exec(compile(path.read_text(encoding="utf-8"), str(path), "exec"), module.__dict__)
    return module


behaviour = behaviour_module()
WineRunner = behaviour.WineRunner
build_windows_program = behaviour.build_windows_program
windows_path = behaviour.windows_path
# The generated site is the kit's.
sys.path.insert(0, str(TOP / "tests" / "kit"))

ROOT = "https://www.example.com/"
HEADER = b"OriginPage\tLinkToPage\tLinkToPageStatus\tLinkToPageTitle\tOriginPageDate\r\n"
URL_LIST_HEADER = (b"Address\tStatus-Code\tStatus-Text\tType\tSize\tTitle\tDate\tLevel\t"
                   b"Links Out\tLinks In\tServer\tError Type\tDuration\tCharset\r\n")

# The statuses of the manual page's table.
DRAWN = 0
WEBVANE_REFUSED = 2
USAGE_REFUSED = 3
PAGE_MAP_MISSING = 4
WRONG_EXPORT = 5
NAMED_LIKE_OUTPUT = 6
OUTPUT_NOT_WRITTEN = 9
EMPTY_GRAPH = 10
GRAPHVIZ_MISSING = 11
GRAPHVIZ_FAILED = 12
GRAPHVIZ_CRASHED = 13


def native_build():
    return Path(os.environ.get("WEBVANE_DRAW_BUILD") or TOP / "build").resolve()


def windows_build():
    return Path(os.environ.get("WEBVANE_DRAW_WINDOWS_BUILD") or TOP / "build-win").resolve()


def example_map():
    return (TOP / "example" / "page_map.txt").read_bytes()


def webvane_dot(page_map, root=ROOT):
    """What the native webvane writes for the page map's bytes."""
    scratch = Path(os.environ.get("TMPDIR", "/tmp"))
    folder = Path(subprocess.run(["mktemp", "-d", "-p", str(scratch)], capture_output=True,
                                 check=True, text=True).stdout.strip())
    try:
        (folder / "map.txt").write_bytes(page_map)
        subprocess.run([str(native_build() / "webvane"), "map.txt", "map.dot", root],
                       cwd=folder, stdout=subprocess.DEVNULL, check=True, timeout=120)
        return (folder / "map.dot").read_bytes()
    finally:
        subprocess.run(["rm", "-rf", str(folder)], check=True)


def files_in(folder):
    """The names of the files in folder, as a set."""
    return {path.name for path in Path(folder).iterdir()}


class Immutable:
    """A folder made immutable (chattr +i) for the life of the block: no
    file in it can be created, removed or renamed, whoever asks (root
    ignores mode bits). The test is skipped, visibly, where the file
    system or the user may not do that."""

    def __init__(self, folder):
        self.folder = folder

    def __enter__(self):
        done = subprocess.run(["chattr", "+i", str(self.folder)], capture_output=True, text=True)
        if done.returncode != 0:
            pytest.skip(f"chattr +i refused here: {done.stderr.strip()}")
        return self.folder

    def __exit__(self, *exc):
        subprocess.run(["chattr", "-i", str(self.folder)], check=True)


@pytest.fixture(scope="session")
def wine_kit(tmp_path_factory):
    """The Windows build installed as the zip's top folder holds it, and
    Wine ready to run it."""
    build = windows_build()
    if not (build / "webvane-draw.exe").exists():
        pytest.fail(f"no {build}/webvane-draw.exe: build the Windows preset first")
    kit = tmp_path_factory.mktemp("kit") / "webvane-win64"
    subprocess.run(["cmake", "--install", str(build), "--prefix", str(kit)],
                   stdout=subprocess.DEVNULL, check=True)
    # Only the tests put programs on Wine's PATH.
    os.environ.pop("WINEPATH", None)
    return kit


@pytest.fixture(scope="session")
def wine(wine_kit):
    return WineRunner(str(wine_kit / "webvane-draw.exe"))


@pytest.fixture(scope="session")
def standin_graphviz(tmp_path_factory):
    """A folder holding the kit's GraphViz stand-in as dot.exe."""
    folder = tmp_path_factory.mktemp("graphviz")
    build_windows_program(TOP / "tests" / "kit" / "standin.c", folder / "dot.exe")
    return folder


@pytest.fixture(scope="session")
def win_helper(tmp_path_factory):
    folder = tmp_path_factory.mktemp("helper")
    return build_windows_program(TOP / "tests" / "behaviour" / "win_helper.c",
                                 folder / "win_helper.exe")
