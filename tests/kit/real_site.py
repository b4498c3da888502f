"""The page map of a site of a real shape, made up: a menu and a footer on
every page, sections with paginated indexes and articles that link to
each other, links to other sites and to search results, listed in the
order a crawler finds the pages.

Its names are written as the link checker writes them on a Western
European Windows: in Windows-1252 (a section grüße/, a page preis-€/), a
folder whose name the site itself percent-encodes (%C3%BCber-uns/, "über
uns" in UTF-8), a page whose name holds a control byte (a stray byte 1 in
a link of the site's own HTML) and pages reached through a query
(search/?q=...). 255 pages and about 4,300 links; larger sites of the same
shape for the HTML map's benchmark and its tests of scale.

Most links are ok, as the link checker writes it; some are not, each
status for every link to its target: redirects of each kind (301, 302,
303, 307, 308), broken links as codes and as the checker's phrases, and
ok as a code too (the footer's link, 200).

    python3 tests/kit/real_site.py >map.txt    # the page map, for a try by hand
    python3 tests/kit/real_site.py --pages 5000 >map.txt    # about 5,000 pages
"""

import random
import sys

ROOT = "https://www.example.com/"
HEADER = b"OriginPage\tLinkToPage\tLinkToPageStatus\tLinkToPageTitle\tOriginPageDate\r\n"
# What the link checker writes for names beyond ASCII.
ENCODING = "cp1252"

MENU = ["", "about/", "blog/", "products/", "docs/", "news/", "contact/", "search/"]
FOOTER = ["imprint/", "privacy/", "https://github.com/example"]
# The site's 255 pages are 15 of its own, 218 articles and their 22 index
# pages; a larger one has more articles in the same sections.
OWN_PAGES = 15
PAGES = 255


def sections(scale=1.0):
    """Section -> its articles, listed ten to an index page."""
    def count(articles):
        return max(1, round(articles * scale))
    return {
        "blog/": [f"blog/{2020 + n // 20}/post-{n}.html" for n in range(count(71))],
        "products/": [f"products/item-{n}.html" for n in range(count(45))],
        "docs/": [f"docs/chapter-{n // 10}/page-{n % 10}.html" for n in range(count(60))],
        "news/": [f"news/{n}.html" if n != 13 else "news/13\x01.html" for n in range(max(14, count(30)))],
        "grüße/": [f"grüße/karte-{n}.html" for n in range(count(12))],
    }


def scale_for(pages):
    """The scale of sections() whose site has about this many pages."""
    return max(pages - OWN_PAGES, 1) / (PAGES - OWN_PAGES)


PER_INDEX = 10
# An index page links to every other up to this many, else to the first,
# the last and its neighbours, as a long pagination does.
LISTED_INDEXES = 10
# The name with a control byte in it, and the names beyond ASCII.
CONTROL = "news/13\x01.html"
PRICES = "preis-€/"
ABOUT_US = "%C3%BCber-uns/"
QUERIES = ["search/?q=preis", "search/?q=gr%C3%BC%C3%9Fe", "search/?q=docs&page=2"]


# Target -> the status every link to it has; any other target is "ok".
STATUSES = {
    "https://github.com/example": "200",
    QUERIES[0]: "302 found",
    QUERIES[1]: "303 see other",
    QUERIES[2]: "307 temporary redirect",
    PRICES: "308 permanent redirect",
    CONTROL: "400 bad request",
    "docs/chapter-5/page-9.html": "500 internal server error",
    "https://maps.example.org/?q=example+gmbh": "no such host",
}


def status(target):
    """What the link checker found at the target."""
    if target in STATUSES:
        return STATUSES[target]
    if target.startswith("https://en.wikipedia.org/wiki/Topic_"):
        topic = int(target.rsplit("_", 1)[1])
        return {0: "404 not found", 1: "301 moved permanently", 2: "timeout"}.get(topic % 8, "ok")
    return "ok"


def index_pages(section, articles):
    """The section's index pages: its own page, then page/2/, page/3/, ..."""
    count = (len(articles) + PER_INDEX - 1) // PER_INDEX
    return [section] + [f"{section}page/{n}/" for n in range(2, count + 1)]


def other_indexes(indexes, n):
    """The index pages that index page n links to."""
    if len(indexes) <= LISTED_INDEXES:
        return indexes[:n] + indexes[n + 1:]
    near = sorted({0, len(indexes) - 1} | {m for m in range(n - 3, n + 4) if 0 <= m < len(indexes)} - {n})
    return [indexes[m] for m in near]


def page_links(rng, scale=1.0):
    """Every page of the site -> the pages it links to, in page order."""
    site_sections = sections(scale)
    topics = round(40 * scale)
    links = {}
    for page in ["about/", "contact/", "imprint/", "privacy/", PRICES]:
        links[page] = []
    links[""] = [articles[0] for articles in site_sections.values()] + ["grüße/"]
    links["about/"] = [ABOUT_US, f"{ABOUT_US}team.html", f"{ABOUT_US}geschichte.html"]
    links[ABOUT_US] = [f"{ABOUT_US}team.html", f"{ABOUT_US}geschichte.html"]
    links[f"{ABOUT_US}team.html"] = [ABOUT_US, "mailto:team@example.com"]
    links[f"{ABOUT_US}geschichte.html"] = [ABOUT_US, "blog/2020/post-0.html"]
    links["contact/"] = ["mailto:info@example.com", "https://maps.example.org/?q=example+gmbh"]
    links["search/"] = QUERIES
    for n, query in enumerate(QUERIES):
        links[query] = [q for q in QUERIES if q != query] + [site_sections["products/"][n]]
    for section, articles in site_sections.items():
        indexes = index_pages(section, articles)
        for n, index in enumerate(indexes):
            listed = articles[n * PER_INDEX:(n + 1) * PER_INDEX]
            links[index] = listed + other_indexes(indexes, n)
        for n, article in enumerate(articles):
            # Three others at random, as sampling the list without it picks
            # them, in time that does not grow with the section.
            related = [articles[m if m < n else m + 1] for m in rng.sample(range(len(articles) - 1), 3)]
            own = [section] + related
            if n + 1 < len(articles):
                own.append(articles[n + 1])
            if rng.random() < 0.15:
                own.append(f"https://en.wikipedia.org/wiki/Topic_{rng.randrange(topics)}")
            if section == "products/":
                own.append(PRICES)
            links[article] = own
    # The menu comes first on a page, the footer last, around its own links.
    return {page: MENU + own + FOOTER for page, own in links.items()}


def crawl(seed=22, scale=1.0):
    """The pages in the order a crawler that follows links breadth first
    finds them, and every page -> the pages it links to."""
    links = page_links(random.Random(seed), scale)
    order, found = [""], {""}
    for page in order:  # grows while it is walked
        for target in links[page]:
            if target in links and target not in found:
                found.add(target)
                order.append(target)
    return order, links


def url(name):
    return name if ":" in name.split("/")[0] else ROOT + name


def dot_name(page):
    """A page's name in the DOT file webvane writes with the root ROOT, as bytes."""
    return (page or ROOT).encode(ENCODING)


def pages(seed=22):
    """The site's pages (those the crawler found and read) as webvane names them."""
    return [dot_name(page) for page in crawl(seed)[0]]


def page_map(seed=22, scale=1.0):
    """The page map as bytes."""
    order, links = crawl(seed, scale)
    lines = [HEADER]
    for page in order:
        for target in links[page]:
            lines.append(f"{url(page)}\t{url(target)}\t{status(target)}\tSeite über {target}\t2026-11-02 10:00:00\r\n"
                         .encode(ENCODING))
    return b"".join(lines)


if __name__ == "__main__":
    wanted = int(sys.argv[2]) if sys.argv[1:2] == ["--pages"] else PAGES
    sys.stdout.buffer.write(page_map(scale=scale_for(wanted)))
