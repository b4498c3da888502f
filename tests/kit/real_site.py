"""The page map of a site of a real shape, made up: a menu and a footer on
every page, sections with paginated indexes and articles that link to
each other, a few links to other sites. 255 pages and about 3,900 links,
listed in the order a crawler finds the pages.

    python3 tests/kit/real_site.py >map.txt    # the page map, for a try by hand
"""

import random
import sys

ROOT = "https://www.example.com/"
HEADER = b"OriginPage\tLinkToPage\tLinkToPageStatus\tLinkToPageTitle\tOriginPageDate\r\n"

MENU = ["", "about/", "blog/", "products/", "docs/", "news/", "contact/", "search/"]
FOOTER = ["imprint/", "privacy/", "https://github.com/example"]
# Section -> its articles, listed ten to an index page.
SECTIONS = {
    "blog/": [f"blog/{2020 + n // 20}/post-{n}.html" for n in range(90)],
    "products/": [f"products/item-{n}.html" for n in range(45)],
    "docs/": [f"docs/chapter-{n // 10}/page-{n % 10}.html" for n in range(60)],
    "news/": [f"news/{n}.html" for n in range(30)],
}
PER_INDEX = 10


def index_pages(section, articles):
    """The section's index pages: its own page, then page/2/, page/3/, ..."""
    count = (len(articles) + PER_INDEX - 1) // PER_INDEX
    return [section] + [f"{section}page/{n}/" for n in range(2, count + 1)]


def page_links(rng):
    """Every page of the site -> the pages it links to, in page order."""
    links = {}
    for page in ["", "about/", "contact/", "search/", "imprint/", "privacy/"]:
        links[page] = []
    links[""] = [articles[0] for articles in SECTIONS.values()]
    for section, articles in SECTIONS.items():
        indexes = index_pages(section, articles)
        for n, index in enumerate(indexes):
            listed = articles[n * PER_INDEX:(n + 1) * PER_INDEX]
            links[index] = listed + indexes[:n] + indexes[n + 1:]
        for n, article in enumerate(articles):
            related = rng.sample([a for a in articles if a != article], 3)
            own = [section] + related
            if n + 1 < len(articles):
                own.append(articles[n + 1])
            if rng.random() < 0.15:
                own.append(f"https://en.wikipedia.org/wiki/Topic_{rng.randrange(40)}")
            links[article] = own
    # The menu comes first on a page, the footer last, around its own links.
    return {page: MENU + own + FOOTER for page, own in links.items()}


def page_map(seed=22):
    """The page map as bytes, pages in the order a crawler that follows
    links breadth first finds them."""
    links = page_links(random.Random(seed))
    order, found = [""], {""}
    for page in order:  # grows while it is walked
        for target in links[page]:
            if target in links and target not in found:
                found.add(target)
                order.append(target)
    lines = [HEADER]
    for page in order:
        for target in links[page]:
            url = target if target.startswith("https://") else ROOT + target
            lines.append(f"{ROOT}{page}\t{url}\tok\tSeite über {target}\t2026-11-02 10:00:00\r\n"
                         .encode("cp1252"))
    return b"".join(lines)


if __name__ == "__main__":
    sys.stdout.buffer.write(page_map())
