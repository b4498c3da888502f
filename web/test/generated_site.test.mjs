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

test("no console error, and no request but the file itself", () => {
  assert.deepEqual(map.problems, []);
  assert.deepEqual([...new Set(map.requests)], [map.url]);
});
