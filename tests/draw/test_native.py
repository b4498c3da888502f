"""webvane-draw of the native build, with the webvane beside it and the
real GraphViz, on the generated site (tests/kit/real_site.py): names in
Windows-1252, a percent-encoded folder, a control byte, links to other
sites and to queries.
"""

import os
import re
import subprocess
import xml.etree.ElementTree as ET

import pytest

from draw_helpers import (DRAWN, GRAPHVIZ_CRASHED, GRAPHVIZ_FAILED, OUTPUT_NOT_WRITTEN,
                          URL_LIST_HEADER, WRONG_EXPORT, Immutable, example_map, files_in,
                          native_build, webvane_dot)
from real_site import page_map, pages

SVG = "{http://www.w3.org/2000/svg}"
# A drawing of the site takes seconds; this only catches a hang.
LIMIT = 300


def draw(folder, *args, env=None):
    done = subprocess.run([str(native_build() / "webvane-draw"), *args], cwd=folder,
                          capture_output=True, timeout=LIMIT, env=env)
    return done.returncode, done.stdout.decode(), done.stderr.decode()


def named_pages(dot_path):
    """How many names webvane's DOT file holds, as GraphViz reads it (the
    empty name, which stands for no page, left out)."""
    done = subprocess.run(
        ["gvpr", 'BEG_G { int n = 0; } N { if ($.name != "") n++; } END_G { printf("%d\\n", n); }',
         str(dot_path)], capture_output=True, check=True, timeout=LIMIT)
    return int(done.stdout)


@pytest.fixture(scope="module")
def site(tmp_path_factory):
    """The generated site drawn from its page map alone: the folder, the
    status and what was said."""
    folder = tmp_path_factory.mktemp("site")
    (folder / "Site Map.txt").write_bytes(page_map())
    return (folder, *draw(folder, "Site Map.txt"))


def test_the_generated_site_is_drawn(site):
    folder, status, out, err = site
    assert status == DRAWN, out + err
    assert files_in(folder) == {"Site Map.txt", "site map.dot", "site map.log", "site map.svg",
                                "site map.html"}
    assert "https://www.example.com/" in out, "says which root it took"
    assert (folder / "site map.dot").read_bytes() == webvane_dot(page_map())


def test_the_picture_is_xml_with_one_node_per_page_each_under_one_other_at_most(site):
    folder = site[0]
    # Parses as XML: no raw Windows-1252 byte and no control byte in it.
    svg = ET.parse(folder / "site map.svg").getroot()
    nodes = svg.findall(f".//{SVG}g[@class='node']")
    ids = [node.find(f"{SVG}title").text for node in nodes]
    assert len(ids) == len(set(ids))
    assert len(ids) == named_pages(folder / "site map.dot")
    heads = {}
    for edge in svg.findall(f".//{SVG}g[@class='edge']"):
        tail, head = edge.find(f"{SVG}title").text.split("->")
        assert tail in ids and head in ids
        heads[head] = heads.get(head, 0) + 1
    assert max(heads.values()) == 1
    # Every page the crawler read is there under its own name, in UTF-8;
    # the control byte's name is shown with a visible character instead.
    labels = {"".join(text.itertext()) for node in nodes for text in node.iter(f"{SVG}text")}
    for page in pages():
        name = page.decode("cp1252")
        if len(name) < 60 and not re.search("[\x00-\x1f]", name):
            assert name in labels, name
    assert not any(re.search("[\x00-\x1f\x7f-\x9f]", label) for label in labels)


def test_the_url_list_is_named_and_nothing_written(tmp_path):
    content = URL_LIST_HEADER + b"https://www.example.com/\t200\tok\ttext/html\r\n"
    (tmp_path / "urls.txt").write_bytes(content)
    status, out, err = draw(tmp_path, "urls.txt")
    assert status == WRONG_EXPORT, out + err
    assert "Export Page Map to TAB separated File" in err
    assert files_in(tmp_path) == {"urls.txt"}


def test_an_immutable_folder_is_written_nothing(tmp_path):
    (tmp_path / "page_map.txt").write_bytes(page_map())
    with Immutable(tmp_path):
        status, out, err = draw(tmp_path, "page_map.txt")
    assert status == OUTPUT_NOT_WRITTEN, out + err
    assert files_in(tmp_path) == {"page_map.txt"}


@pytest.mark.parametrize("script, expected", [
    ("exit 3", GRAPHVIZ_FAILED),
    ("kill -TERM $$", GRAPHVIZ_CRASHED),
], ids=["fails", "crashes"])
def test_a_graphviz_that_fails_or_dies_of_a_signal_draws_nothing(tmp_path, script, expected):
    # A dot of its own first on the PATH, which writes its picture and
    # then ends as the script says.
    programs = tmp_path / "bin"
    programs.mkdir()
    (programs / "dot").write_text(
        '#!/bin/sh\nfor a; do case $a in -o?*) echo "<svg></svg>" >"${a#-o}";; esac; done\n'
        + script + "\n")
    (programs / "dot").chmod(0o755)
    folder = tmp_path / "site"
    folder.mkdir()
    (folder / "page_map.txt").write_bytes(example_map())
    env = dict(os.environ, PATH=f"{programs}:{os.environ['PATH']}")
    status, out, err = draw(folder, "page_map.txt", env=env)
    assert status == expected, out + err
    assert files_in(folder) == {"page_map.txt", "page_map.dot", "page_map.log", "page_map.html"}
    assert "page_map.dot is ready" in err
