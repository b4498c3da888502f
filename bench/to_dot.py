"""The conversion as a Python script, for the benchmark to compare with:

    /usr/bin/python3 bench/to_dot.py ROOT PAGE_MAP > GRAPH.dot

Writes the same bytes as webvane: the header is checked, empty columns are
skipped, CRs are dropped, a byte 26 ends the input, the root is cut off and
", \\ and NUL are escaped, and so is a % that begins a name. A refused
header writes nothing and exits 2.
"""

import os
import sys

BLANKS = bytes(range(33))
# The five-column layout and the later one, which splits the status.
LAYOUTS = [[b"originpage", b"linktopage", b"linktopagestatus",
            b"linktopagetitle", b"originpagedate"],
           [b"originpage", b"linktopage", b"linktopagestatuscode",
            b"linktopagestatustext", b"linktopagetitle"]]


def take_fields(line, count):
    fields = []
    rest = line
    while len(fields) < count:
        rest = rest.strip(BLANKS)
        tab = rest.find(b"\t")
        if tab < 0:
            fields.append(rest)
            rest = b""
        else:
            fields.append(rest[:tab])
            rest = rest[tab + 1:]
    return fields


def shorten(url, root):
    url = url.strip(BLANKS)
    if root and url.startswith(root):
        url = url[len(root):].strip(BLANKS) or root
    if b'"' in url or b"\\" in url or b"\0" in url:
        url = (url.replace(b"\\", b"\\\\").replace(b'"', b'\\"')
               .replace(b"\0", b"\\0"))
    if url.startswith(b"%"):
        url = b"\\" + url
    return url


def lines(stream):
    """The page map's lines without CRs and line ends, up to a byte 26."""
    for line in stream:
        stop = line.find(b"\x1a")
        if stop >= 0:
            # A byte 26 at the start of a line ends the input before it.
            if stop > 0:
                yield line[:stop].replace(b"\r", b"")
            return
        line = line.rstrip(b"\n")
        if b"\r" in line:
            line = line.replace(b"\r", b"")
        yield line


def main():
    root = os.fsencode(sys.argv[1]).strip(BLANKS).lower()
    out = sys.stdout.buffer
    with open(sys.argv[2], "rb") as page_map:
        reader = lines(page_map)
        header = next(reader, b"")
        if [f.strip(BLANKS).lower() for f in take_fields(header, 5)] not in LAYOUTS:
            return 2
        out.write(b"digraph G\r\n{\r\n")
        for line in reader:
            origin, link = take_fields(line, 2)
            out.write(b'  "%s" -> "%s";\r\n'
                      % (shorten(origin, root), shorten(link, root)))
        out.write(b"}\r\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
