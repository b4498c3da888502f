// A site larger than the map lays out (the generated site's shape, about
// 6,000 pages): each view of it shows a summary by folder, whose folders
// open one at a time.
import assert from "node:assert/strict";
import { test } from "node:test";
import { Root, drawnMap, generatedSite, pageMapLinks, panel } from "./helpers.mjs";

const site = () => generatedSite(6000);
const map = drawnMap(site);
const links = pageMapLinks(site());
const broken = /^(4|5|no such|timeout)/;

// The folder or page at the top of the site that holds a DOT file's name:
// blog/ for blog/2020/post-1.html, the host for another site's page.
function topOf(name) {
  if (name === Root) return Root;
  const host = /^[a-z][a-z0-9+.-]*:\/\/[^/?#]*\/?/i.exec(name);
  if (host) return host[0];
  if (/^[a-z][a-z0-9+.-]*:/i.test(name)) return name;
  return /^[^/?#]*\/?/.exec(name)[0];
}

async function summary() {
  return map.page.evaluate(() => ({
    drawn: document.body.dataset.drawn === "true" && document.body.dataset.summary === "true",
    view: document.body.dataset.view,
    svg: document.querySelectorAll("main svg").length,
    entries: [...document.querySelectorAll(".summary tr")].slice(1).map((row) => ({
      name: row.querySelector("button").dataset.folder,
      opens: row.querySelector("button").classList.contains("folder-entry"),
      pages: Number(row.cells[1].textContent.replaceAll(",", "")),
      broken: Number(row.cells[2].textContent.replaceAll(",", "")),
    })),
  }));
}

async function showView(name, folder) {
  await map.page.selectOption("select.views", name);
  await map.page.selectOption("select.folders", folder);
  await waitFor(name, folder);
}

async function waitFor(name, folder) {
  await map.page.waitForFunction(
    ([view, section]) =>
      document.body.dataset.drawn === "true" && document.body.dataset.view === view && document.body.dataset.section === section,
    [name, folder],
    { timeout: 60_000 },
  );
}

test("every view of the whole site shows each folder's pages and broken links, as the page map has them", async (t) => {
  t.diagnostic(`site.html of ${map.dot.names.length} pages: ${map.size} bytes, shown ${map.drawnIn} ms after opening`);
  const pages = new Map();
  for (const name of map.dot.names) pages.set(topOf(name), (pages.get(topOf(name)) ?? 0) + 1);
  const brokenHeld = new Map([...pages.keys()].map((top) => [top, 0]));
  for (const { from, status } of links) {
    if (!broken.test(status)) continue;
    const top = topOf(from === Root ? Root : from.slice(Root.length));
    brokenHeld.set(top, brokenHeld.get(top) + 1);
  }
  // The names beyond ASCII are read as Windows-1252 by the map, as bytes here.
  const ascii = (entries) => entries.filter(([name]) => /^[\x20-\x7e]*$/.test(name));
  for (const view of ["outline", "tree", "links", "section"]) {
    if (view !== "outline") await showView(view, "");
    const shown = await summary();
    assert.ok(shown.drawn, view);
    assert.equal(shown.svg, 0, `${view}: nothing laid out`);
    assert.equal(shown.entries.reduce((sum, { pages }) => sum + pages, 0), map.dot.names.length, view);
    assert.equal(
      shown.entries.reduce((sum, entry) => sum + entry.broken, 0),
      links.filter(({ status }) => broken.test(status)).length,
      view,
    );
    assert.deepEqual(
      new Map(ascii(shown.entries.map(({ name, pages }) => [name, pages]))),
      new Map(ascii([...pages])),
      view,
    );
    assert.deepEqual(
      new Map(ascii(shown.entries.map(({ name, broken }) => [name, broken]))),
      new Map(ascii([...brokenHeld])),
      view,
    );
    assert.ok(shown.entries.find(({ name }) => name === "blog/").opens, "a folder opens");
    assert.ok(!shown.entries.find(({ name }) => name === Root).opens, "the start page alone is a page");
  }
  await showView("outline", "");
});

test("a click on a folder opens it in the same view, laid out once it is small enough", async () => {
  const blog = map.dot.names.filter((name) => name.startsWith("blog/"));
  await map.page.locator(".summary button.folder-entry", { hasText: /^blog\/$/ }).click();
  await waitFor("outline", "blog/");
  assert.equal(await map.page.inputValue("select.folders"), "blog/");
  const outline = await map.page.evaluate(() => ({
    summary: document.body.dataset.summary ?? null,
    pages: [...document.querySelectorAll("g.node.page > title")].map((t) => t.textContent),
  }));
  assert.equal(outline.summary, null);
  assert.deepEqual(new Set(outline.pages), new Set(blog.map((name) => Root + name)));

  // Its links are still too many: the section shows blog/'s own folders.
  await showView("section", "");
  await map.page.locator(".summary button.folder-entry", { hasText: /^blog\/$/ }).click();
  await waitFor("section", "blog/");
  const years = await summary();
  assert.ok(years.drawn);
  assert.equal(years.entries.reduce((sum, { pages }) => sum + pages, 0), blog.length);
  assert.ok(years.entries.every(({ name }) => name.startsWith("blog/")));
  await map.page.locator(".summary button.folder-entry", { hasText: /^blog\/2021\/$/ }).click();
  await waitFor("section", "blog/2021/");
  const section = await map.page.evaluate(() => ({
    summary: document.body.dataset.summary ?? null,
    pages: [...document.querySelectorAll("g.node.page > title")].map((t) => t.textContent),
  }));
  assert.equal(section.summary, null);
  const year = map.dot.names.filter((name) => name.startsWith("blog/2021/"));
  assert.equal(year.length, 20);
  assert.deepEqual(new Set(section.pages), new Set(year.map((name) => Root + name)));
  await showView("outline", "");
});

test("a legend entry marks the folders and pages of the summary that hold its links", async () => {
  for (const status of ["500 internal server error", "no such host"]) {
    await map.page.locator(".legend button.legend-entry", { hasText: status }).click();
    const holding = new Set(
      links.filter((link) => link.status === status).map(({ from }) => topOf(from === Root ? Root : from.slice(Root.length))),
    );
    const marked = await map.page.evaluate(() => [...document.querySelectorAll(".summary tr.holds")].map((row) => row.dataset.entry));
    assert.deepEqual(new Set(marked), holding, status);
  }
});

test("a page in a summary is chosen by a click", async () => {
  await map.page.locator(".summary button.page-entry", { hasText: /^contact\/$/ }).click();
  const shown = await panel(map.page);
  assert.equal(shown.name, `${Root}contact/`);
  assert.ok(shown.broken.some(([url]) => url === "https://maps.example.org/?q=example+gmbh"));
});

test("no console error, and no request but the file itself", () => {
  assert.deepEqual(map.problems, []);
  assert.deepEqual([...new Set(map.requests)], [map.url]);
});
