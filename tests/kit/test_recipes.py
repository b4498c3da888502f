"""The README's recipes for drawing a real site, run as written on the
generated site of real_site.py: GraphViz reads what each gvpr program
gives, the picture is drawn, and the time limit only catches a hang. Each
recipe's time is shown.

Which README lines run here: every command line of the section "Drawing a
real site" that is not written for Windows. Those name the zip's folder
as %KIT% (cmd) or $env:KIT (PowerShell) and are not run; each cmd line must
be one of the Linux lines with the folder written the Windows way, so that
both stay the same recipe.

WEBVANE_EXE names the program (build/webvane unless given), WEBVANE_EXAMPLES
the folder that stands for the README's /usr/share/doc/webvane/examples/
(the unpacked package's, in the package stage; recipes/ unless given).
"""

import os
import re
import subprocess
import time
from pathlib import Path

import pytest

from real_site import ROOT, page_map

TOP = Path(__file__).resolve().parents[2]
INSTALLED = "/usr/share/doc/webvane/examples/"
# A hang, not a slow machine: each recipe draws in seconds here.
LIMIT = 300


def readme_commands():
    """The command lines of the README's section on drawing a real site."""
    text = (TOP / "README.md").read_text()
    start = text.index("\n## Drawing a real site\n")
    end = text.find("\n## ", start + 1)
    section = text[start:end if end > 0 else None]
    return [line.strip() for line in section.splitlines() if line.startswith("    ")]


def windows_only(line):
    return "%KIT%" in line or "$env:KIT" in line


def as_linux(line):
    """A cmd line with the zip's folder written where the package puts it."""
    return re.sub(r'"%KIT%\\examples\\([^"]*)"', INSTALLED + r"\1", line)


LINUX = [line for line in readme_commands() if not windows_only(line)]
WINDOWS = [line for line in readme_commands() if windows_only(line)]


def graph_of(dot_text):
    """The pages and links of a DOT text, as GraphViz itself reads them:
    (names in order, [(tail, head), ...] in order)."""
    listing = subprocess.run(
        ["gvpr", 'N { printf("N\\t%s\\n", $.name); } E { printf("E\\t%s\\t%s\\n", $.tail.name, $.head.name); }'],
        input=dot_text, capture_output=True, check=True, timeout=LIMIT).stdout
    nodes, edges = [], []
    for row in listing.decode("latin-1").splitlines():
        kind, *names = row.split("\t")
        (nodes if kind == "N" else edges).append(names[0] if kind == "N" else tuple(names))
    return nodes, edges


@pytest.fixture(scope="module")
def site(tmp_path_factory):
    """A folder holding the generated site's page map and site.dot, with
    the program on the PATH; and the site's graph."""
    folder = tmp_path_factory.mktemp("site")
    (folder / "page_map.txt").write_bytes(page_map())
    exe = Path(os.environ.get("WEBVANE_EXE") or TOP / "build" / "webvane").resolve()
    done = subprocess.run([str(exe), "page_map.txt", "site.dot", ROOT], cwd=folder,
                          capture_output=True, timeout=LIMIT)
    assert done.returncode == 0, done.stdout.decode(errors="replace")
    env = dict(os.environ, PATH=f"{exe.parent}{os.pathsep}{os.environ['PATH']}")
    return folder, env, graph_of((folder / "site.dot").read_bytes())


def examples_folder():
    return Path(os.environ.get("WEBVANE_EXAMPLES") or TOP / "recipes").resolve()


def run_line(line, folder, env):
    line = line.replace(INSTALLED, f"{examples_folder()}/")
    started = time.monotonic()
    done = subprocess.run(["sh", "-c", line], cwd=folder, env=env, capture_output=True,
                          timeout=LIMIT)
    return done, time.monotonic() - started


def check_tree(site_graph, graph):
    """Every page once, under one page, all hanging from the start page,
    each under the first page that links to it on the way out from there."""
    site_nodes, site_edges = site_graph
    nodes, edges = graph
    assert sorted(nodes) == sorted(site_nodes)
    assert set(edges) <= set(site_edges)
    parents = {}
    for tail, head in edges:
        assert head not in parents, f"{head} has two incoming links"
        parents[head] = tail
    # One tree: every page but the start page has its parent.
    assert sorted(parents) == sorted(n for n in nodes if n != ROOT)
    assert {page: parents[page] for page in
            ("blog/", "blog/2020/post-0.html", "blog/2020/post-1.html", "blog/page/2/",
             "blog/page/3/", "imprint/", "https://github.com/example")} == {
        "blog/": ROOT, "blog/2020/post-0.html": ROOT, "blog/2020/post-1.html": "blog/",
        "blog/page/2/": "blog/", "blog/page/3/": "blog/", "imprint/": ROOT,
        "https://github.com/example": ROOT}


def check_merged(site_graph, graph):
    """Every link once, a page's links to itself left out, no page lost."""
    site_nodes, site_edges = site_graph
    nodes, edges = graph
    assert sorted(nodes) == sorted(site_nodes)
    assert len(edges) == len(set(edges))
    assert set(edges) == {(t, h) for t, h in site_edges if t != h}
    assert len(edges) < len(site_edges)


def check_section(site_graph, graph):
    """The blog's pages and every link among them, repeats included."""
    _, site_edges = site_graph
    nodes, edges = graph
    assert nodes and all(n.startswith("blog/") for n in nodes)
    assert edges == [(t, h) for t, h in site_edges
                     if t.startswith("blog/") and h.startswith("blog/")]


CHECKS = {"tree.gvpr": check_tree, "merge.gvpr": check_merged, "section.gvpr": check_section}


def test_the_readme_shows_every_recipe_for_both_systems():
    recipes = sorted(name for line in LINUX for name in CHECKS if name in line)
    assert recipes == sorted(CHECKS)
    cmd = [line for line in WINDOWS if "%KIT%" in line]
    for line in cmd:
        assert as_linux(line) in LINUX, f"no Linux line for {line}"
    assert len(cmd) == len(recipes)
    for line in WINDOWS:
        assert re.search(r"KIT%?\\examples\\(\w+\.gvpr)", line).group(1) in CHECKS


@pytest.mark.parametrize("line", LINUX)
def test_readme_line_draws_the_site(site, line, capsys):
    folder, env, site_graph = site
    picture = folder / re.search(r"-o (\S+)$", line).group(1)
    picture.unlink(missing_ok=True)
    done, seconds = run_line(line, folder, env)
    assert done.returncode == 0, done.stderr.decode(errors="replace")
    assert b"</svg>" in picture.read_bytes()
    with capsys.disabled():
        print(f"\n{seconds:.1f} s: {line}")

    # What the gvpr program hands to the engine.
    recipe = next(name for name in CHECKS if name in line)
    done, _ = run_line(line.split(" | ")[0], folder, env)
    assert done.returncode == 0, done.stderr.decode(errors="replace")
    CHECKS[recipe](site_graph, graph_of(done.stdout))


def test_section_without_a_section_is_refused(site):
    folder, env, _ = site
    done = subprocess.run(["gvpr", "-f", str(examples_folder() / "section.gvpr"), "site.dot"],
                          cwd=folder, env=env, capture_output=True, timeout=LIMIT)
    assert done.returncode != 0
    assert b"gvpr -a blog/ -f section.gvpr" in done.stderr
    assert done.stdout == b""
