// What the browser tests share: webvane-draw run on a page map in a fresh
// folder, Debian's Chromium started as this machine allows, and a page
// opened from its file URL with every console error, page error and
// request recorded.
import { execFileSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync, statSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath, pathToFileURL } from "node:url";
import { after, before } from "node:test";
import { chromium } from "playwright-core";

export const Top = resolve(dirname(fileURLToPath(import.meta.url)), "..", "..");
export const Root = "https://www.example.com/";
export const Header = "OriginPage\tLinkToPage\tLinkToPageStatus\tLinkToPageTitle\tOriginPageDate\r\n";
const Build = resolve(process.env.WEBVANE_DRAW_BUILD || join(Top, "build"));
const Chromium = process.env.WEBVANE_CHROMIUM || "/usr/bin/chromium";

// A folder of its own for each page map, removed by the returned function.
export function scratchFolder() {
  const folder = mkdtempSync(join(tmpdir(), "webvane-map-"));
  return { folder, remove: () => rmSync(folder, { recursive: true, force: true }) };
}

// Runs webvane-draw on the page map's bytes; the HTML map's path and the
// DOT file's bytes.
export function drawMap(folder, bytes, timeout = 120_000) {
  writeFileSync(join(folder, "Site.txt"), bytes);
  execFileSync(join(Build, "webvane-draw"), ["Site.txt"], { cwd: folder, stdio: "pipe", timeout });
  return { html: join(folder, "site.html"), dot: readFileSync(join(folder, "site.dot")) };
}

// The generated site of the kit's tests as bytes: its 255 pages, or its
// shape with about as many pages as asked.
export function generatedSite(pages) {
  const size = pages === undefined ? [] : ["--pages", String(pages)];
  return execFileSync("/usr/bin/python3", [join(Top, "tests", "kit", "real_site.py"), ...size], {
    maxBuffer: 1 << 30,
  });
}

// Names a crawl of a site its user does not control may bring: each is a
// page the start page links to, and that links back. `url` is the whole URL
// as the map must show it, control characters as their pictures and bidi
// controls as the replacement character; `opens` whether a click may open
// it.
export const HostileNames = [
  { name: `</script><script>window.pwned="script"</script>`, query: "pwned=\"script" },
  { name: `<img src=x onerror="window.pwned='img'">`, query: "onerror" },
  { name: `" onmouseover="window.pwned='attribute'`, query: "onmouseover" },
  { name: `x" URL="javascript:window.pwned='dot'" href="javascript:1`, query: "URL=" },
  { name: "javascript:window.pwned='javascript'", query: "javascript:window", whole: true },
  { name: "data:text/html,<script>window.pwned='data'</script>", query: "data:text", whole: true },
  { name: "\u202Egnp.exe\u202C-bidi/", query: "bidi", shownAs: "\uFFFDgnp.exe\uFFFD-bidi/" },
  { name: "soh\x01bell\x07del\x7F/", query: "bell" },
  { name: "nul\x00byte/", query: "byte/" },
  { name: "&lt;b&gt;entity&amp;/", query: "entity" },
  { name: "\\N\\G\\L-backslash/", query: "backslash" },
  { name: `${"A".repeat(16 * 1024)}/`, query: "AAAAAAAAAA" },
  { name: "%3Cscript%3Ewindow.pwned='percent'%3C/script%3E", query: "percent",
    decoded: "<script>window.pwned='percent'</script>" },
].map((hostile) => {
  const shown = (text) => text.replace(/[\0-\x1f\x7f]/g, (c) => String.fromCharCode(c === "\x7f" ? 0x2421 : 0x2400 + c.charCodeAt(0)));
  return {
    ...hostile,
    url: hostile.whole ? shown(hostile.name) : Root + (hostile.shownAs ?? shown(hostile.decoded ?? hostile.name)),
    opens: !hostile.whole,
  };
});

// The statuses of the links to the first hostile names: markup too.
export const HostileStatuses = HostileNames.slice(0, 4).map(({ name }) => `404 ${name}`);

export function hostileSite() {
  const line = (from, to, status = "ok") => `${from}\t${to}\t${status}\tTitle\t2026-11-02 10:00:00\r\n`;
  let text = Header + line(Root, `${Root}about/`);
  HostileNames.forEach(({ name, whole }, index) => {
    const url = whole ? name : Root + name;
    text += line(Root, url, HostileStatuses[index]) + line(url, Root);
  });
  return Buffer.from(text, "utf8");
}

// The links of a page map without empty columns, as origin, target and
// status, each byte one character (latin1).
export function pageMapLinks(bytes) {
  return bytes
    .toString("latin1")
    .split("\r\n")
    .slice(1)
    .filter(Boolean)
    .map((line) => {
      const [from, to, status] = line.split("\t");
      return { from, to, status };
    });
}

// The legend's entries, top down.
export async function legend(page) {
  return page.evaluate(() =>
    [...document.querySelectorAll(".legend button.legend-entry")].map((entry) => ({
      text: entry.title,
      shown: entry.querySelector(".text").textContent,
      count: Number(entry.querySelector(".count").textContent.replaceAll(",", "")),
      kind: ["broken", "redirect", "ok"].find((kind) => entry.classList.contains(kind)),
    })),
  );
}

// The names and links of a DOT file webvane wrote, each name as its bytes
// read one to a character (latin1), for counting and comparing.
export function readDot(bytes) {
  const text = bytes.toString("latin1");
  const names = new Map();
  const links = [];
  const quoted = /"((?:[^"\\]|\\.)*)"/g;
  for (const line of text.split("\n")) {
    const found = [...line.matchAll(quoted)].map((m) => m[1].replace(/\\(.)/g, (_, c) => (c === "0" ? "\0" : c)));
    if (found.length !== 2) continue;
    for (const name of found) if (!names.has(name)) names.set(name, names.size);
    links.push([names.get(found[0]), names.get(found[1])]);
  }
  return { names: [...names.keys()], links };
}

export async function launch() {
  return chromium.launch({
    executablePath: Chromium,
    headless: true,
    args: [
      "--no-sandbox",
      "--disable-gpu",
      "--disable-quic",
      "--no-first-run",
      "--disable-background-networking",
      "--disable-component-update",
      "--disable-sync",
    ],
  });
}

// Opens the file and waits until the map is drawn. `problems` collects
// console errors and page errors, `requests` every URL the page asked for.
export async function openMap(browser, html, timeout = 60_000) {
  const context = await browser.newContext({ viewport: { width: 1400, height: 900 } });
  const page = await context.newPage();
  const problems = [];
  const requests = [];
  page.on("console", (message) => {
    if (message.type() === "error" || message.type() === "warning") problems.push(message.text());
  });
  page.on("pageerror", (error) => problems.push(String(error)));
  page.on("request", (request) => requests.push(request.url()));
  const url = pathToFileURL(html).href;
  const started = Date.now();
  await page.goto(url);
  await page.waitForSelector("body[data-drawn=true]", { timeout });
  return { page, context, problems, requests, url, drawnIn: Date.now() - started };
}

// svg-pan-zoom moves the drawing at the next frame.
export async function frames(page) {
  await page.evaluate(
    () => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(() => requestAnimationFrame(done)))),
  );
}

// The centre of the drawing's frame and of the chosen page's node.
export async function chosenPlace(page) {
  await frames(page);
  return page.evaluate(() => {
    const centre = (box) => [box.left + box.width / 2, box.top + box.height / 2];
    const chosen = document.querySelector("g.node.chosen");
    return {
      frame: centre(document.querySelector("main").getBoundingClientRect()),
      node: chosen ? centre(chosen.getBoundingClientRect()) : null,
    };
  });
}

// Chooses the page whose URL is exactly url through the search box.
export async function search(page, query, url) {
  await page.fill(".search input", query);
  const index = await page.evaluate(
    (wanted) => [...document.querySelectorAll(".matches button.page")].findIndex((b) => b.textContent === wanted),
    url,
  );
  if (index < 0) return false;
  await page.locator(".matches button.page").nth(index).click();
  return true;
}

// Clicks the chosen page's node where it is drawn.
export async function clickChosen(page) {
  const { node } = await chosenPlace(page);
  await page.mouse.click(node[0], node[1]);
}

export async function panel(page) {
  return page.evaluate(() => ({
    name: document.querySelector("aside .name")?.textContent ?? null,
    written: document.querySelector("aside .written span")?.textContent ?? null,
    link: document.querySelector("aside a.url")?.getAttribute("href") ?? null,
    rel: document.querySelector("aside a.url")?.rel ?? null,
    linksIn: [...document.querySelectorAll("aside ul.links-in button")].map((b) => b.textContent),
    linksOut: [...document.querySelectorAll("aside ul.links-out button")].map((b) => b.textContent),
    broken: [...document.querySelectorAll("aside ul.broken li")].map((item) => [
      item.querySelector("button").textContent,
      item.querySelector(".status-text").textContent,
    ]),
    redirected: [...document.querySelectorAll("aside ul.redirect li")].map((item) => [
      item.querySelector("button").textContent,
      item.querySelector(".status-text").textContent,
    ]),
  }));
}

// For the tests of one file: the page map drawn once, before them, and its
// HTML map open in Chromium; everything closed and removed after them.
// The returned object is filled in before the first test runs.
export function drawnMap(bytes) {
  const drawn = {};
  let scratch;
  let browser;
  before(async () => {
    scratch = scratchFolder();
    const files = drawMap(scratch.folder, bytes());
    drawn.dot = readDot(files.dot);
    drawn.size = statSync(files.html).size;
    browser = await launch();
    Object.assign(drawn, await openMap(browser, files.html));
  });
  after(async () => {
    await browser?.close();
    scratch?.remove();
  });
  return drawn;
}
