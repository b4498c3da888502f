// How long the HTML map takes to show a site in headless Chromium, and
// what each of its views does, at sizes from the kit's generated site up
// to 50,000 pages (the same shape larger: a menu and a footer on every
// page, about 18 links a page).
//
//   cd web && npm ci && cd .. && node bench/html_map.mjs [--sizes 255,1000,5000,50000] [--runs 3]
//
// Needs the native build (WEBVANE_DRAW_BUILD, else build/) with the HTML
// map, Chromium and GraphViz (webvane-draw draws the SVG too, and that time
// is in the table). For each size: webvane-draw's wall clock, NAME.html's
// bytes, the median time from opening NAME.html to its default view drawn
// (and the fastest and slowest), then each view chosen in turn: whether it
// was laid out (its nodes and edges) or showed the summary by folder, and
// how long it took to show. A view's layout is given up after --give-up
// seconds, which is then what the table says.
import { mkdirSync, statSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { drawMap, generatedSite, launch, openMap, scratchFolder } from "../web/test/helpers.mjs";

const options = { sizes: "255,1000,5000,50000", runs: "3", "give-up": "300" };
for (let i = 2; i < process.argv.length; i += 2) {
  const name = process.argv[i].replace(/^--/, "");
  if (!(name in options) || process.argv[i + 1] === undefined) {
    console.error(`usage: node bench/html_map.mjs [--sizes 255,1000,...] [--runs N] [--give-up SECONDS]`);
    process.exit(2);
  }
  options[name] = process.argv[i + 1];
}
const sizes = options.sizes.split(",").map(Number);
const runs = Number(options.runs);
const giveUp = Number(options["give-up"]) * 1000;

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const seconds = (ms) => (ms / 1000).toFixed(ms < 10_000 ? 2 : 1);
const count = (n) => n.toLocaleString("en");

// What the page shows now: the view's name, and either the layout's
// nodes and edges or the summary's folders.
async function shown(page) {
  return page.evaluate(() => ({
    view: document.body.dataset.view,
    summary: document.querySelectorAll(".summary button.folder-entry").length,
    nodes: document.querySelectorAll("main svg g.node").length,
    edges: document.querySelectorAll("main svg g.edge").length,
  }));
}

function describe(what) {
  return what.summary > 0
    ? `summary, ${count(what.summary)} folders to open`
    : `${count(what.nodes)} nodes, ${count(what.edges)} edges`;
}

async function chooseView(page, view, folder) {
  const started = Date.now();
  await page.selectOption("select.views", view);
  await page.selectOption("select.folders", folder);
  try {
    await page.waitForFunction(
      ([name, section]) =>
        document.body.dataset.drawn === "true" &&
        document.body.dataset.view === name &&
        document.body.dataset.section === section,
      [view, folder],
      { timeout: giveUp, polling: 50 },
    );
  } catch {
    return { ms: giveUp, gaveUp: true };
  }
  return { ms: Date.now() - started, ...(await shown(page)) };
}

const rows = [];
const views = [];
const browser = await launch();
const scratch = scratchFolder();
try {
  for (const size of sizes) {
    const folder = join(scratch.folder, String(size));
    mkdirSync(folder);
    const bytes = generatedSite(size);
    const lines = bytes.toString("latin1").split("\r\n").length - 2;
    const started = Date.now();
    const { html } = drawMap(folder, bytes, 3_600_000);
    const drawSeconds = seconds(Date.now() - started);
    const opened = [];
    let first;
    for (let run = 0; run < runs; run += 1) {
      const map = await openMap(browser, html, giveUp);
      opened.push(map.drawnIn);
      if (run + 1 < runs) await map.context.close();
      else first = map;
    }
    const what = await shown(first.page);
    rows.push(
      `| ${count(size)} | ${count(lines)} | ${drawSeconds} | ${count(statSync(html).size)} | ${seconds(median(opened))} ` +
        `(${seconds(Math.min(...opened))} to ${seconds(Math.max(...opened))}) | ${describe(what)} |`,
    );
    const folders = await first.page.evaluate(() =>
      [...document.querySelectorAll("select.folders option")].map((o) => o.value),
    );
    const results = [];
    for (const [view, section] of [
      ["tree", ""],
      ["section", "docs/"],
      ["section", "blog/"],
      ["links", ""],
      ["outline", "blog/"],
      ["outline", ""],
    ]) {
      if (!folders.includes(section)) continue;
      const result = await chooseView(first.page, view, section);
      const name = section ? `${view} of ${section}` : view;
      results.push(`${name}: ${result.gaveUp ? `not drawn in ${seconds(giveUp)} s` : `${describe(result)} in ${seconds(result.ms)} s`}`);
      if (result.gaveUp) {
        // The layout still holds the page: start afresh for the next view.
        await first.context.close();
        first = await openMap(browser, html, giveUp);
      }
    }
    views.push(`| ${count(size)} | ${results.join("; ")} |`);
    await first.context.close();
  }
} finally {
  await browser.close();
  scratch.remove();
}

const table = [
  "| pages asked | page-map lines | webvane-draw s | NAME.html bytes | opened to drawn s (runs' range) | default view |",
  "|---:|---:|---:|---:|---:|:---|",
  ...rows,
  "",
  "| pages asked | each view, chosen in turn |",
  "|---:|:---|",
  ...views,
].join("\n");
console.log(table);
if (process.env.WEBVANE_BENCH_OUT) writeFileSync(process.env.WEBVANE_BENCH_OUT, `${table}\n`);
