"""The README's ways of drawing a real site, run as written on the
generated site of real_site.py, whose page map is in Windows-1252 with a
control byte in a name: webvane-draw, the conversion to UTF-8, and each
recipe, whose picture must be valid XML. Each line's time is shown.

Which README lines run here: every command line of the section "Drawing the
site" that is not written for Windows. Those name the zip's folder as %KIT%
or start PowerShell, and are not run; each cmd line must be one of the
Linux lines with the folder written the Windows way, so that both stay the
same recipe.

WEBVANE_EXE names the program (build/webvane unless given; webvane-draw is
beside it), WEBVANE_EXAMPLES the folder that stands for the README's
/usr/share/doc/webvane/examples/ (the unpacked package's, in the package
stage; recipes/ unless given).
"""

import os
import re
import subprocess
import time
import xml.etree.ElementTree as ElementTree
from pathlib import Path

import pytest

from real_site import ROOT, page_map

TOP = Path(__file__).resolve().parents[2]
INSTALLED = "/usr/share/doc/webvane/examples/"
# A hang, not a slow machine: each recipe draws in seconds here.
LIMIT = 300


def readme_blocks():
    """The command blocks of the README's section on drawing the site, each
    a list of lines."""
    text = (TOP / "README.md").read_text()
    start = text.index("\n## Drawing the site\n")
    end = text.find("\n## ", start + 1)
    blocks, current = [], []
    for line in text[start:end if end > 0 else None].splitlines():
        if re.match(r" {4,}\S", line) and not re.match(r" {0,3}[-|]", line):
            current.append(line.strip())
        elif current and line.strip() == "":
            continue
        elif current:
            blocks.append(current)
            current = []
    return blocks + ([current] if current else [])


def windows_only(line):
    return "%KIT%" in line or "$env:KIT" in line or line.startswith("powershell")


def as_linux(line):
    """A cmd line with the zip's folder written where the package puts it."""
    return re.sub(r'"%KIT%\\examples\\([^"]*)"', INSTALLED + r"\1", line)


BLOCKS = [block for block in readme_blocks() if not any(windows_only(line) for line in block)]
LINUX = [line for block in BLOCKS for line in block]
WINDOWS = [line for block in readme_blocks() for line in block if windows_only(line)]
CONVERSION = next(block for block in BLOCKS if any("iconv" in line for line in block))
DRAW = next(block for block in BLOCKS if block[0].startswith("webvane-draw "))
RECIPES = [block for block in BLOCKS if any(".gvpr" in line for line in block)]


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
    (folder / "map.txt").write_bytes(page_map())
    exe = Path(os.environ.get("WEBVANE_EXE") or TOP / "build" / "webvane").resolve()
    done = subprocess.run([str(exe), "page_map.txt", "site.dot", ROOT], cwd=folder,
                          capture_output=True, timeout=LIMIT)
    assert done.returncode == 0, done.stdout.decode(errors="replace")
    env = dict(os.environ, PATH=f"{exe.parent}{os.pathsep}{os.environ['PATH']}")
    done, _ = run_block(CONVERSION, folder, env)
    assert done.returncode == 0, done.stderr.decode(errors="replace")
    return folder, env, graph_of((folder / "site-utf8.dot").read_bytes())


def examples_folder():
    return Path(os.environ.get("WEBVANE_EXAMPLES") or TOP / "recipes").resolve()


def run_block(lines, folder, env):
    """The lines as one shell script that stops at the first failure:
    (the result, its time)."""
    script = "\n".join(line.replace(INSTALLED, f"{examples_folder()}/") for line in lines)
    started = time.monotonic()
    done = subprocess.run(["sh", "-ec", script], cwd=folder, env=env, capture_output=True,
                          timeout=LIMIT)
    return done, time.monotonic() - started


def valid_xml(path):
    ElementTree.parse(path)
    return True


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
    """Every link once, a page's links to itself left out, and the links to
    the pages more than half of the pages link to; no page lost."""
    site_nodes, site_edges = site_graph
    nodes, edges = graph
    assert sorted(nodes) == sorted(site_nodes)
    assert len(edges) == len(set(edges))
    pages = {tail for tail, _ in site_edges}
    linkers = {}
    for tail, head in set(site_edges):
        if tail != head:
            linkers.setdefault(head, set()).add(tail)
    repeated = {head for head, tails in linkers.items() if 2 * len(tails) > len(pages)}
    assert "about/" in repeated and "imprint/" in repeated and "blog/2020/post-0.html" not in repeated
    assert set(edges) == {(t, h) for t, h in site_edges if t != h and h not in repeated}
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
    recipes = sorted(name for block in RECIPES for name in CHECKS if name in block[0])
    assert recipes == sorted(CHECKS)
    assert [len(block) for block in RECIPES] == [2] * len(RECIPES)
    cmd = [line for line in WINDOWS if "%KIT%" in line]
    for line in cmd:
        assert as_linux(line) in LINUX, f"no Linux line for {line}"
    assert len(cmd) == len(recipes)
    assert [line for line in WINDOWS if line.startswith("powershell")], "no conversion for Windows"


def test_the_conversion_gives_utf8_without_control_bytes(site):
    folder, _, _ = site
    text = (folder / "site-utf8.dot").read_bytes().decode("utf-8")
    assert "grüße/" in text and "preis-€/" in text and "news/13?.html" in text
    assert not re.search(r"[\x00-\x08\x0b\x0c\x0e-\x1f]", text)


def test_webvane_draw_draws_the_site(site, capsys):
    folder, env, _ = site
    done, seconds = run_block(DRAW, folder, env)
    assert done.returncode == 0, done.stderr.decode(errors="replace")
    assert valid_xml(folder / "map.svg")
    assert (folder / "map.dot").read_bytes() == (folder / "site.dot").read_bytes()
    with capsys.disabled():
        print(f"\n{seconds:.1f} s: {DRAW[0]}")


def picture_of(block):
    return re.search(r"-o (\S+\.svg)$", block[-1]).group(1)


@pytest.mark.parametrize("block", RECIPES, ids=lambda block: block[0].split()[2 if "-a" not in block[0] else 4])
def test_readme_recipe_draws_the_site(site, block, capsys):
    folder, env, site_graph = site
    picture = folder / picture_of(block)
    picture.unlink(missing_ok=True)
    done, seconds = run_block(block, folder, env)
    assert done.returncode == 0, done.stderr.decode(errors="replace")
    assert valid_xml(picture)
    with capsys.disabled():
        print(f"\n{seconds:.1f} s: {' && '.join(block)}")

    # What the gvpr program hands to the engine.
    recipe = next(name for name in CHECKS if name in block[0])
    graph = folder / re.search(r"-o (\S+\.dot)", block[0]).group(1)
    CHECKS[recipe](site_graph, graph_of(graph.read_bytes()))
    if recipe == "merge.gvpr":
        assert re.search(rb"^merge.gvpr: left out \d+ links to the 11 pages", done.stderr, re.M)


def section_block():
    return next(block for block in RECIPES if "section.gvpr" in block[0])


def test_section_refuses_a_folder_no_page_is_in(site):
    folder, env, _ = site
    block = [line.replace("-a blog/", "-a no-such-folder/") for line in section_block()]
    picture = folder / picture_of(block)
    picture.write_bytes(b"an older picture")
    done, _ = run_block(block, folder, env)
    assert done.returncode == 1
    assert b"no page's name begins with no-such-folder/" in done.stderr
    assert picture.read_bytes() == b"an older picture"


@pytest.mark.parametrize("given, pages", [
    ("%C3%BCber-uns/", ["%C3%BCber-uns/", "%C3%BCber-uns/team.html", "%C3%BCber-uns/geschichte.html"]),
    ("grüße/karte-1", ["grüße/karte-1.html", "grüße/karte-10.html", "grüße/karte-11.html"]),
    ("'a b/'", ["a b/", "a b/c.html"]),
])
def test_section_takes_a_folder_as_the_page_map_writes_it(site, tmp_path, given, pages):
    """The page map's own spelling after -a: a percent-encoded folder
    (webvane's DOT file escapes its first %), letters beyond ASCII, a
    blank (gvpr splits its -a text at blanks)."""
    folder, env, _ = site
    source = "site-utf8.dot"
    if "a b" in given:
        source = tmp_path / "small.dot"
        source.write_bytes(b'digraph G {\n"a b/" -> "a b/c.html";\n"a b/c.html" -> "x/";\n}\n')
    block = [section_block()[0].replace("-a blog/", f"-a {given}").replace(
        "site-utf8.dot", str(source))]
    done, _ = run_block(block, folder, env)
    assert done.returncode == 0, done.stderr.decode(errors="replace")
    nodes, _ = graph_of((folder / "blog.dot").read_bytes())
    # gvpr keeps the backslash before a name's first %, as webvane wrote it.
    assert sorted(node.encode("latin-1").decode().replace("\\%", "%", 1) for node in nodes) == \
        sorted(pages)
