// The HTML map of a page map whose names try to run, to pass for markup or
// for GraphViz's own attributes, to open other kinds of URL, to turn text
// around or to hide: each must be shown as it is, and nothing of it run.
import assert from "node:assert/strict";
import { test } from "node:test";
import {
  HostileNames,
  Root,
  clickChosen,
  drawnMap,
  hostileSite,
  panel,
  search,
} from "./helpers.mjs";

const map = drawnMap(hostileSite);

test("every hostile name is a page of the drawing, named as it is", async () => {
  const titles = await map.page.evaluate(() => [...document.querySelectorAll("g.node.page > title")].map((t) => t.textContent));
  assert.equal(titles.length, map.dot.names.length);
  for (const { url } of HostileNames) assert.ok(titles.includes(url), url.slice(0, 100));
});

test("each is found, shown whole in the panel, cut in the drawing, and opens only as a web page", async () => {
  for (const hostile of HostileNames) {
    const what = hostile.url.slice(0, 100);
    assert.ok(await search(map.page, hostile.query, hostile.url), what);
    await clickChosen(map.page);
    const shown = await panel(map.page);
    assert.equal(shown.name, hostile.url, what);
    if (hostile.decoded) assert.equal(shown.written, hostile.name, what);
    if (hostile.opens) {
      assert.ok(shown.link.startsWith(Root), `${what}: ${shown.link}`);
      assert.equal(shown.rel, "noopener noreferrer");
    } else {
      assert.equal(shown.link, null, what);
    }
    assert.deepEqual(shown.linksIn, [Root], what);
    assert.deepEqual(shown.linksOut, [Root], what);
    const label = await map.page.evaluate(() => document.querySelector("g.node.chosen text").textContent);
    assert.ok(Array.from(label).length <= 60, `${what}: a label of ${label.length}`);
  }
});

test("no script of the page map ran, and none of its markup exists", async () => {
  // Hovering every node gives an injected handler its chance.
  for (const { query, url } of HostileNames) {
    assert.ok(await search(map.page, query, url));
    const node = await map.page.evaluate(() => {
      const box = document.querySelector("g.node.chosen").getBoundingClientRect();
      return [box.left + box.width / 2, box.top + box.height / 2];
    });
    await map.page.mouse.move(node[0], node[1]);
  }
  const found = await map.page.evaluate(() => ({
    pwned: window.pwned ?? null,
    scripts: document.scripts.length,
    images: document.querySelectorAll("img").length,
    handlers: [...document.querySelectorAll("*")].flatMap((e) =>
      [...e.attributes].filter((a) => a.name.startsWith("on")).map((a) => a.name),
    ),
    links: [...document.querySelectorAll("a[href], [*|href]")].map((e) => e.getAttribute("href") ?? e.getAttribute("xlink:href")),
  }));
  assert.equal(found.pwned, null);
  assert.equal(found.scripts, 2, "the page's data and its own script");
  assert.equal(found.images, 0);
  assert.deepEqual(found.handlers, []);
  for (const link of found.links) assert.ok(link.startsWith(Root), link.slice(0, 100));
});

test("no console error, and no request but the file itself", () => {
  assert.deepEqual(map.problems, []);
  assert.deepEqual([...new Set(map.requests)], [map.url]);
});
