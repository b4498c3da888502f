// The HTML map of the kit's generated site (menus on every page,
// Windows-1252 names, a percent-encoded folder, a control byte, queries
// and other sites' pages), opened from its file in Chromium.
import assert from "node:assert/strict";
import { test } from "node:test";
import {
  Root,
  chosenPlace,
  clickChosen,
  drawnMap,
  frames,
  generatedSite,
  legend,
  pageMapLinks,
  panel,
  search,
} from "./helpers.mjs";

const map = drawnMap(generatedSite);

test("the default view draws one node per page, each under its folder", async (t) => {
  t.diagnostic(`site.html of the generated site: ${map.size} bytes, drawn ${map.drawnIn} ms after opening`);
  const drawn = await map.page.evaluate(() => ({
    pages: document.querySelectorAll("g.node.page").length,
    titles: new Set([...document.querySelectorAll("g.node.page > title")].map((t) => t.textContent)).size,
    folders: [...document.querySelectorAll("g.node.folder > title")].map((t) => t.textContent),
    heads: [...document.querySelectorAll("g.edge > title")].map((t) => t.textContent.split("->")[1]),
    tops: [...document.querySelectorAll("g.node")].filter((g) => !g.id.startsWith("p") && !g.id.startsWith("f")).length,
  }));
  assert.equal(drawn.pages, map.dot.names.length);
  assert.equal(drawn.titles, map.dot.names.length, "each page's node names its own URL");
  assert.equal(drawn.tops, 0);
  // Each node hangs under one other at most: its folder.
  assert.equal(new Set(drawn.heads).size, drawn.heads.length);
  // blog/2020/ and the like are folders of the site but no pages of it.
  assert.ok(drawn.folders.includes("blog/2020/"), drawn.folders.join(" "));
});

test("names beyond ASCII are read as the drawing program reads them", async () => {
  const titles = await map.page.evaluate(() => [...document.querySelectorAll("g.node.page > title")].map((t) => t.textContent));
  for (const url of [`${Root}grüße/`, `${Root}preis-€/`, `${Root}news/13\u2401.html`, `${Root}über-uns/team.html`]) {
    assert.ok(titles.includes(url), url);
  }
});

test("the search finds a page by part of its URL and centres it", async () => {
  const url = `${Root}docs/chapter-4/page-7.html`;
  assert.ok(await search(map.page, "chapter-4/page-7", url));
  const { frame, node } = await chosenPlace(map.page);
  assert.ok(node, "the chosen page is marked");
  assert.ok(Math.abs(frame[0] - node[0]) < 5 && Math.abs(frame[1] - node[1]) < 5, `${node} is not at ${frame}`);
  const label = await map.page.evaluate(() => document.querySelector("g.node.chosen text").textContent);
  assert.equal(label, "page-7.html");
});

test("a percent-encoded name is shown decoded, with its name as written", async () => {
  assert.ok(await search(map.page, "über-uns/team", `${Root}über-uns/team.html`));
  await clickChosen(map.page);
  const shown = await panel(map.page);
  assert.equal(shown.name, `${Root}über-uns/team.html`);
  assert.equal(shown.written, "%C3%BCber-uns/team.html");
  assert.equal(shown.link, `${Root}%C3%BCber-uns/team.html`);
});

test("clicking a page lists its links in and out and a link that opens it", async () => {
  const name = "blog/";
  const index = map.dot.names.indexOf(name);
  const linksIn = new Set(map.dot.links.filter(([, to]) => to === index).map(([from]) => from));
  const linksOut = new Set(map.dot.links.filter(([from]) => from === index).map(([, to]) => to));
  assert.ok(await search(map.page, "example.com/blog/", Root + name));
  await clickChosen(map.page);
  const shown = await panel(map.page);
  assert.equal(shown.name, Root + name);
  assert.equal(shown.link, Root + name);
  assert.equal(shown.rel, "noopener noreferrer");
  assert.equal(shown.linksIn.length, linksIn.size);
  assert.equal(shown.linksOut.length, linksOut.size);
  assert.ok(shown.linksOut.includes(`${Root}blog/2020/post-0.html`));
  assert.ok(shown.linksOut.includes("https://github.com/example"));
  // A page listed there is chosen in its turn.
  await map.page.locator("aside ul.links-out button", { hasText: "post-0.html" }).first().click();
  assert.equal((await panel(map.page)).name, `${Root}blog/2020/post-0.html`);
});

test("the keys zoom and pan on top of the mouse", async () => {
  const transform = async () => {
    await frames(map.page);
    return map.page.evaluate(() => document.querySelector("main svg > g").getAttribute("transform"));
  };
  await map.page.locator("main").click({ position: { x: 5, y: 5 } });
  const before = await transform();
  await map.page.keyboard.press("+");
  const zoomed = await transform();
  assert.notEqual(zoomed, before);
  await map.page.keyboard.press("ArrowLeft");
  assert.notEqual(await transform(), zoomed);
  await map.page.keyboard.press("0");
  await map.page.keyboard.press("/");
  assert.ok(await map.page.evaluate(() => document.activeElement.matches(".search input")));
});

const links = pageMapLinks(generatedSite());
// The generated site's names are ASCII where these tests look.
const urlOf = (name) => (/^[a-z]+:/.test(name) ? name : Root + name);

test("the legend counts each status as the page map has them, the broken first", async () => {
  const counts = new Map();
  for (const { status } of links) counts.set(status, (counts.get(status) ?? 0) + 1);
  const shown = await legend(map.page);
  assert.deepEqual(new Map(shown.map(({ text, count }) => [text, count])), counts);
  const kinds = Object.fromEntries(shown.map(({ text, kind }) => [text, kind]));
  for (const [status, kind] of [
    ["ok", "ok"],
    ["200", "ok"],
    ["301 moved permanently", "redirect"],
    ["302 found", "redirect"],
    ["303 see other", "redirect"],
    ["307 temporary redirect", "redirect"],
    ["308 permanent redirect", "redirect"],
    ["400 bad request", "broken"],
    ["404 not found", "broken"],
    ["500 internal server error", "broken"],
    ["no such host", "broken"],
    ["timeout", "broken"],
  ]) {
    assert.equal(kinds[status], kind, status);
  }
  const order = shown.map(({ kind }) => ["broken", "redirect", "ok"].indexOf(kind));
  assert.deepEqual(order, [...order].sort(), "broken, then redirects, then ok");
});

test("the pages that broken links point to are drawn as broken, redirects as redirects", async () => {
  const drawn = await map.page.evaluate(() => ({
    broken: [...document.querySelectorAll("g.node.page.broken > title")].map((t) => t.textContent),
    redirect: [...document.querySelectorAll("g.node.page.redirect > title")].map((t) => t.textContent),
  }));
  const targets = (kind) =>
    new Set(links.filter(({ status }) => kind.test(status)).map(({ to }) => to));
  const broken = targets(/^(4|5|no such|timeout)/);
  assert.equal(drawn.broken.length, broken.size);
  assert.ok(drawn.broken.includes(`${Root}docs/chapter-5/page-9.html`), drawn.broken.join(" "));
  assert.ok(drawn.broken.includes("https://maps.example.org/?q=example+gmbh"));
  assert.equal(drawn.redirect.length, targets(/^3/).size);
  assert.ok(drawn.redirect.includes(`${Root}preis-€/`), drawn.redirect.join(" "));
  assert.ok(drawn.redirect.includes(`${Root}search/?q=docs&page=2`));
});

test("clicking a page lists its broken links with their status", async () => {
  const from = "docs/chapter-5/page-8.html";
  assert.ok(await search(map.page, "chapter-5/page-8", Root + from));
  await clickChosen(map.page);
  const shown = await panel(map.page);
  const expected = new Set(
    links
      .filter((link) => link.from === Root + from && /^(4|5|no such|timeout)/.test(link.status))
      .map(({ to, status }) => `${to} ${status}`),
  );
  assert.ok(expected.has(`${Root}docs/chapter-5/page-9.html 500 internal server error`), [...expected].join());
  assert.deepEqual(new Set(shown.broken.map(([url, status]) => `${url} ${status}`)), expected);
  assert.deepEqual(shown.redirected, [], "ok links are not listed as flagged");
});

test("a legend entry finds the pages that hold links of its status", async () => {
  for (const status of ["500 internal server error", "303 see other", "no such host"]) {
    await map.page.locator(".legend button.legend-entry", { hasText: status }).click();
    const holders = new Set(links.filter((link) => link.status === status).map(({ from }) => from));
    const found = await map.page.evaluate(() => ({
      listed: [...document.querySelectorAll("aside ul.holders button")].map((b) => b.textContent),
      marked: [...document.querySelectorAll("g.node.holds > title")].map((t) => t.textContent),
    }));
    assert.deepEqual(new Set(found.listed), holders, status);
    assert.deepEqual(new Set(found.marked), holders, status);
  }
  // A page listed there is chosen in its turn, and lists the link.
  await map.page.locator(".legend button.legend-entry", { hasText: "no such host" }).click();
  await map.page.locator("aside ul.holders button").first().click();
  assert.deepEqual((await panel(map.page)).broken, [["https://maps.example.org/?q=example+gmbh", "no such host"]]);
});

// Draws another view, of the whole site or of a folder, and waits until it
// is drawn.
async function showView(name, folder = "") {
  await map.page.selectOption("select.views", name);
  await map.page.selectOption("select.folders", folder);
  await map.page.waitForFunction(
    ([view, section]) => document.body.dataset.drawn === "true" && document.body.dataset.view === view && document.body.dataset.section === section,
    [name, folder],
    { timeout: 60_000 },
  );
  return map.page.evaluate(() => ({
    pages: [...document.querySelectorAll("g.node.page > title")].map((t) => t.textContent),
    labels: [...document.querySelectorAll("g.node.page text")].map((t) => t.textContent),
    folders: document.querySelectorAll("g.node.folder").length,
    edges: [...document.querySelectorAll("g.edge")].map((edge) => ({
      ends: edge.querySelector("title").textContent,
      kind: ["broken", "redirect"].find((kind) => edge.classList.contains(kind)) ?? "ok",
    })),
    note: document.querySelector("main .note").hidden ? null : document.querySelector("main .note").textContent,
  }));
}

// The page map's links by the DOT file's numbers, each with its status:
// webvane writes one edge per line, in order.
const numbered = () => map.dot.links.map(([from, to], i) => ({ from, to, status: links[i].status }));
const pairs = (chosen) => new Set(chosen.filter(({ from, to }) => from !== to).map(({ from, to }) => `${from} ${to}`));

test("the tree of first links draws every page, each under one page", async () => {
  const drawn = await showView("tree");
  assert.equal(drawn.pages.length, map.dot.names.length);
  assert.equal(drawn.folders, 0);
  const heads = drawn.edges.map(({ ends }) => ends.split("->")[1]);
  assert.equal(new Set(heads).size, heads.length, "each page under one page at most");
  assert.equal(drawn.edges.length, map.dot.names.length - 1, "every page reached from the start page");
  assert.ok(drawn.edges.some(({ ends }) => ends === `p0->p${map.dot.names.indexOf("blog/")}`));
});

test("one section draws its pages and the links among them", async () => {
  const drawn = await showView("section", "blog/");
  const inside = new Set(map.dot.names.flatMap((name, i) => (name.startsWith("blog/") ? [i] : [])));
  assert.deepEqual(new Set(drawn.pages), new Set([...inside].map((i) => Root + map.dot.names[i])));
  const among = pairs(numbered().filter(({ from, to }) => inside.has(from) && inside.has(to)));
  assert.equal(drawn.edges.length, among.size);
});

test("a section of a percent-encoded folder names its pages decoded, without the folder", async () => {
  const drawn = await showView("section", "%C3%BCber-uns/");
  assert.deepEqual(new Set(drawn.pages), new Set(["über-uns/", "über-uns/team.html", "über-uns/geschichte.html"].map((name) => Root + name)));
  assert.deepEqual(new Set(drawn.labels), new Set(["über-uns/", "team.html", "geschichte.html"]));
});

test("every link but the menu's: what more than half of the pages link to is left out, and said", async () => {
  const drawn = await showView("links");
  const all = numbered();
  const origins = new Map();
  for (const { from, to } of all) origins.set(to, (origins.get(to) ?? new Set()).add(from));
  const linking = new Set(all.map(({ from }) => from)).size;
  const kept = all.filter(({ to }) => origins.get(to).size <= linking / 2);
  assert.equal(drawn.pages.length, map.dot.names.length);
  assert.equal(drawn.edges.length, pairs(kept).size);
  const left = (all.length - kept.length).toLocaleString("en");
  assert.ok(drawn.note?.startsWith(`${left} of ${all.length.toLocaleString("en")} links are left out`), drawn.note);
  const broken = pairs(kept.filter(({ status }) => /^(4|5|no such|timeout)/.test(status)));
  assert.equal(drawn.edges.filter(({ kind }) => kind === "broken").length, broken.size);
  assert.ok(broken.size > 0);
  await showView("outline");
});

test("no console error, and no request but the file itself", () => {
  assert.deepEqual(map.problems, []);
  assert.deepEqual([...new Set(map.requests)], [map.url]);
});
