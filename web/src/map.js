// The HTML map's page: reads the site from the page's JSON data, lays out
// its outline with GraphViz (compiled to WebAssembly), and lets the user
// find, pan, zoom and open pages, and find the broken links. Other views
// draw the tree of first links, one section, or every link but the menu's;
// each of the whole site or of one folder. A view too large to lay out in
// the browser shows its folders instead, to open one at a time.
//
// A page map comes from crawling sites its user does not control, so every
// name here is data: it reaches GraphViz only as an attribute value of a
// node whose id is a number, and the page only through textContent and
// checked URLs, never as markup.

import { instance } from "@viz-js/viz";
import svgPanZoom from "svg-pan-zoom";

// Names longer than this are cut in the drawing; the panel shows them whole.
const LabelLimit = 60;
const ListedMatches = 50;
const PanStep = 80;
// GraphViz's points on the screen at which a label of 10 points is read.
const ReadableZoom = 0.8;
// The most nodes and edges a view lays out; a larger one shows a summary
// by folder. In Chromium on a 2-core machine, 11,000 of them (the tree of
// a site of 5,000 pages) took 5.3 s, while the page could do nothing else;
// bench/html_map.mjs measures it.
const LayoutLimit = 12_000;

const site = readSite();
const ui = buildUi();
let panZoom = null;
let shown = null;
let drawing = Promise.resolve();

showView("outline", "");

function readSite() {
  const data = JSON.parse(document.getElementById("webvane-site").textContent);
  const pages = data.pages.map((page, index) => {
    if (page === null) return null;
    const url = fullUrl(page.name, data.root);
    const shownUrl = fullUrl(page.decoded ?? page.name, data.root);
    return {
      index,
      name: page.name,
      shown: page.decoded ?? page.name,
      url,
      shownUrl,
      linksIn: new Set(),
      linksOut: new Set(),
      // Links out that are not ok, each target and status once:
      // "to status" -> { to, status }.
      flagged: new Map(),
      // The statuses of the links to it.
      foundAs: new Set(),
      // How many of its links are broken, each as often as the page map
      // has it.
      brokenOut: 0,
    };
  });
  // Absent where webvane-draw could not read them: no legend then.
  const statuses = (data.statuses ?? []).map((status, index) => ({
    index,
    text: status.text,
    kind: status.kind,
    count: 0,
    holders: new Set(),
  }));
  const links = [];
  // Each page once, in the order of the page map's first link.
  for (const [from, to, statusIndex] of data.links) {
    if (!pages[from] || !pages[to]) continue;
    links.push({ from, to, status: statuses[statusIndex] });
    pages[from].linksOut.add(to);
    pages[to].linksIn.add(from);
    const status = statuses[statusIndex];
    if (!status) continue;
    status.count += 1;
    status.holders.add(from);
    pages[to].foundAs.add(status);
    if (status.kind === "broken") pages[from].brokenOut += 1;
    if (status.kind !== "ok") pages[from].flagged.set(`${to} ${status.index}`, { to, status });
  }
  for (const page of pages) {
    if (!page) continue;
    page.linksIn = [...page.linksIn];
    page.linksOut = [...page.linksOut];
    page.flagged = [...page.flagged.values()];
    page.foundAs = [...page.foundAs];
    // A page is drawn by the worst that links to it found there.
    const kinds = new Set(page.foundAs.map((status) => status.kind));
    page.mark = kinds.has("broken") ? "broken" : kinds.has("redirect") ? "redirect" : "";
  }
  for (const status of statuses) status.holders = [...status.holders];
  return { root: data.root, pages, statuses, links, tree: data.tree ?? [], menu: menuOf(links) };
}

// The pages that more than half of the pages with links link to: the menu
// and the footer.
function menuOf(links) {
  const origins = new Map();
  for (const { from, to } of links) {
    if (!origins.has(to)) origins.set(to, new Set());
    origins.get(to).add(from);
  }
  const linking = new Set(links.map(({ from }) => from)).size;
  return new Set([...origins].filter(([, from]) => from.size > linking / 2).map(([to]) => to));
}

// A status as the legend and the panel show it; an empty one is named.
function statusText(status) {
  return status.text === "" ? "(no status)" : status.text;
}

// webvane cuts the root off the names it can; a name that still has a
// scheme is a whole URL already.
function fullUrl(name, root) {
  return /^[a-z][a-z0-9+.-]*:/i.test(name) ? name : root + name;
}

// The URL a click may open: only a web page's.
function openableUrl(text) {
  let url;
  try {
    url = new URL(text);
  } catch {
    return null;
  }
  return url.protocol === "http:" || url.protocol === "https:" ? url.href : null;
}

// The folder a name stands in, by its path: "blog/2020/post.html" in
// "blog/2020/", a query's page under its path, a whole URL under its
// scheme and host. "" is the site's root; null is the top of a tree.
function parentOf(name, root) {
  if (name === root || name === "") return null;
  const query = name.search(/[?#]/);
  if (query >= 0) return name.slice(0, query);
  const host = /^[a-z][a-z0-9+.-]*:\/\/[^/?#]*\/?/i.exec(name);
  if (!host && /^[a-z][a-z0-9+.-]*:/i.test(name)) return null;
  const least = host ? host[0].length : 0;
  if (host && name.length <= least) return null;
  const trimmed = name.endsWith("/") ? name.slice(0, -1) : name;
  const slash = trimmed.lastIndexOf("/");
  if (slash + 1 < least) return host[0];
  return slash < 0 ? "" : trimmed.slice(0, slash + 1);
}

// The last part of a name, the one its folder does not show.
function ownPart(name, root) {
  const folder = parentOf(name, root);
  if (folder === null || folder === "" || !name.startsWith(folder)) return name;
  return name.slice(folder.length) || name;
}

function cut(text) {
  const characters = Array.from(text);
  return characters.length <= LabelLimit
    ? text
    : characters.slice(0, LabelLimit - 1).join("") + "\u2026";
}

// Whether a page is one of the folder's ("" is the whole site).
function inFolder(page, folder) {
  return Boolean(page) && page.name.startsWith(folder);
}

function pagesIn({ pages }, folder) {
  return pages.filter((page) => inFolder(page, folder));
}

function linksAmong({ pages, links }, folder) {
  return links.filter(({ from, to }) => inFolder(pages[from], folder) && inFolder(pages[to], folder));
}

// The default view: each page under its folder; a folder that is no page
// is drawn as a folder.
function buildOutline({ root, pages }, folder) {
  const byName = new Map();
  for (const page of pages) if (page) byName.set(page.name, page);
  const nodes = [];
  const edges = [];
  const folders = new Map();
  const idOfPage = (page) => `p${page.index}`;

  function nodeOf(path) {
    const name = path === "" ? root : path;
    const page = byName.get(name);
    if (page) return idOfPage(page);
    if (folders.has(name)) return folders.get(name);
    const id = `f${folders.size}`;
    folders.set(name, id);
    nodes.push({ id, kind: "folder", label: cut(ownPart(name, root)), title: name });
    const parent = parentOf(name, root);
    if (parent !== null && name !== folder) edges.push([nodeOf(parent), id]);
    return id;
  }

  for (const page of pagesIn({ pages }, folder)) {
    nodes.push({
      id: idOfPage(page),
      kind: "page",
      page,
      label: cut(ownPart(page.shown, root)),
      title: page.shownUrl,
    });
    const parent = parentOf(page.name, root);
    if (parent !== null && page.name !== folder) edges.push([nodeOf(parent), idOfPage(page)]);
  }
  return { nodes, edges, layout: TreeLayout };
}

function pageNode(page, label) {
  return { id: `p${page.index}`, kind: "page", page, label: cut(label), title: page.shownUrl };
}

// How a visitor reaches each page from the start page: each page under the
// page whose link reaches it first, as webvane-draw's picture draws it.
function buildTree(site, folder) {
  const inside = pagesIn(site, folder);
  const nodes = inside.map((page) => pageNode(page, page.shown));
  const edges = [];
  for (const page of inside) {
    const parent = site.tree[page.index];
    if (parent != null && inFolder(site.pages[parent], folder)) edges.push([`p${parent}`, `p${page.index}`]);
  }
  return { nodes, edges, layout: TreeLayout };
}

// A tree reads best in ranks, left to right.
const TreeLayout = { engine: "dot", attributes: { rankdir: "LR", nodesep: 0.08, ranksep: 0.4 } };
// A view of many links between pages is no tree: dot took half a minute
// for the generated site's 1,300 links, and ran out of stack on a section
// of 270 pages and 1,650 links; sfdp places the same in a quarter of a
// second, and 5,500 pages with 27,600 links in under four, each node
// apart from the others.
const ManyLinksLayout = { engine: "sfdp", attributes: { overlap: "scale" } };

// The worst status of each pair of pages' links, each pair once.
function pairsOf(links) {
  const rank = { ok: 0, redirect: 1, broken: 2 };
  const pairs = new Map();
  for (const { from, to, status } of links) {
    if (from === to) continue;
    const key = `${from} ${to}`;
    const kind = status?.kind ?? "ok";
    const known = pairs.get(key);
    if (!known || rank[kind] > rank[known[2]]) pairs.set(key, [`p${from}`, `p${to}`, kind]);
  }
  return [...pairs.values()].map(([tail, head, kind]) => [tail, head, kind === "ok" ? "" : kind]);
}

// A page's name inside a folder: the folder's own page whole, another
// without the folder. A percent-encoded folder is shorter decoded, so the
// decoded name loses as many of its parts as the folder has.
function nameInFolder(page, folder) {
  if (page.name === folder) return page.shown;
  if (page.shown.startsWith(folder)) return page.shown.slice(folder.length) || page.shown;
  const depth = folder.split("/").length - 1;
  return page.shown.split("/").slice(depth).join("/") || page.shown;
}

// A folder's pages and the links among them.
function buildSection(site, folder) {
  const nodes = pagesIn(site, folder).map((page) => pageNode(page, nameInFolder(page, folder)));
  return { nodes, edges: pairsOf(linksAmong(site, folder)), layout: ManyLinksLayout };
}

// Every link but those to the site's menu and footer, and how many that
// leaves out.
function buildLinks(site, folder) {
  const links = linksAmong(site, folder);
  const kept = links.filter(({ to }) => !site.menu.has(to));
  const nodes = pagesIn(site, folder).map((page) => pageNode(page, page.shown));
  const left = links.length - kept.length;
  const note =
    left === 0
      ? "Every link is drawn: no page is linked to by more than half of the pages."
      : `${left.toLocaleString("en")} of ${links.length.toLocaleString("en")} links are left out: those to the ${site.menu.size} pages that more than half of the pages link to (the menu and the footer).`;
  return { nodes, edges: pairsOf(kept), note, layout: ManyLinksLayout };
}

// Every folder of the site, by name.
function siteFolders({ pages, root }) {
  const folders = new Set();
  for (const page of pages) {
    if (!page) continue;
    for (let folder = parentOf(page.name, root); folder; folder = parentOf(folder, root)) folders.add(folder);
  }
  return [...folders].sort();
}

function buildView(name, folder) {
  const build = { outline: buildOutline, tree: buildTree, links: buildLinks, section: buildSection }[name];
  const view = build(site, folder);
  view.name = name;
  view.folder = folder;
  view.size = view.nodes.length + view.edges.length;
  if (view.size > LayoutLimit) view.summary = summarise(folder);
  view.byId = new Map(view.nodes.map((node) => [node.id, node]));
  return view;
}

// What a folder holds, one entry for each of its folders and pages: how
// many pages each has and how many broken links they hold.
function summarise(folder) {
  const entries = new Map();
  for (const page of pagesIn(site, folder)) {
    const name = entryOf(page.name, folder);
    const entry = entries.get(name) ?? { name, pages: 0, broken: 0, page: null };
    entry.pages += 1;
    entry.broken += page.brokenOut;
    if (page.name === name) entry.page = page;
    entries.set(name, entry);
  }
  return [...entries.values()].sort((a, b) => (a.name < b.name ? -1 : a.name > b.name ? 1 : 0));
}

// The folder or page right in `folder` that holds the named page.
function entryOf(name, folder) {
  let entry = name;
  for (;;) {
    const parent = parentOf(entry, site.root);
    if (parent === null || parent === folder || parent.length < folder.length) return entry;
    entry = parent;
  }
}

// GraphViz reads escapes (\N, \n) and entities (&lt;) in a plain label;
// the label only sizes the box here, and the text is set afterwards.
function labelForLayout(text) {
  return text.replaceAll("\\", "\\\\").replaceAll("&", "&amp;");
}

function graphObject(view) {
  return {
    directed: true,
    graphAttributes: view.layout.attributes,
    nodeAttributes: { shape: "box", fontname: "Helvetica", fontsize: 10, height: 0.25, margin: "0.08,0.03" },
    edgeAttributes: { color: "#8a8a8a", arrowsize: 0.5 },
    nodes: view.nodes.map((node) => ({
      name: node.id,
      attributes: {
        id: node.id,
        class: node.page?.mark ? `${node.kind} ${node.page.mark}` : node.kind,
        label: labelForLayout(node.label),
        ...(node.kind === "folder" ? { shape: "folder" } : {}),
      },
    })),
    edges: view.edges.map(([tail, head, kind]) => ({ tail, head, attributes: kind ? { class: kind } : {} })),
  };
}

function element(tag, className, text) {
  const made = document.createElement(tag);
  if (className) made.className = className;
  if (text !== undefined) made.textContent = text;
  return made;
}

function buildUi() {
  const header = element("header");
  const title = element("h1", "", `Site map of ${site.root}`);
  document.title = `Site map of ${site.root}`;
  const search = element("div", "search");
  const input = element("input");
  input.type = "search";
  input.placeholder = "Find a page by part of its URL";
  input.setAttribute("aria-label", "Find a page by part of its URL");
  const matches = element("ul", "matches");
  search.append(input, matches);
  const keys = element("span", "keys", "Drag to pan, wheel to zoom; keys: + - 0 arrows, / to search");
  const views = element("select", "views");
  views.setAttribute("aria-label", "View");
  for (const [value, text] of [
    ["outline", "Folders"],
    ["tree", "Tree of first links"],
    ["section", "One section"],
    ["links", "Every link but the menu's"],
  ]) {
    const option = element("option", "", text);
    option.value = value;
    views.append(option);
  }
  const folders = element("select", "folders");
  folders.setAttribute("aria-label", "Folder");
  for (const folder of ["", ...siteFolders(site)]) {
    const option = element("option", "", folder || "Whole site");
    option.value = folder;
    folders.append(option);
  }
  views.addEventListener("change", () => showView(views.value, folders.value));
  folders.addEventListener("change", () => showView(views.value, folders.value));
  header.append(title, views, folders, search, keys);
  const main = element("main");
  const status = element("p", "status");
  const note = element("p", "note");
  note.hidden = true;
  const summary = element("section", "summary");
  summary.hidden = true;
  main.append(status, note, summary);
  const panel = element("aside");
  panel.append(element("p", "", "Click a page to see its URL and its links."));
  document.body.append(header, main, panel);
  if (site.statuses.length > 0) main.append(buildLegend());

  input.addEventListener("input", () => listMatches(input.value));
  input.addEventListener("keydown", (event) => {
    if (event.key === "Enter") {
      const first = matches.querySelector("button");
      if (first) first.click();
    } else if (event.key === "Escape") {
      matches.replaceChildren();
    }
  });
  document.addEventListener("keydown", onKey);
  return { input, matches, main, status, note, summary, panel, views, folders };
}

// Every status seen, with how many links have it: the broken first, then
// the redirects, then the ok, each kind by count.
function buildLegend() {
  const order = { broken: 0, redirect: 1, ok: 2 };
  const legend = element("section", "legend");
  legend.append(element("h2", "", "Links by status"), element("p", "hint", "Click one to find the pages with such links."));
  const list = element("ul");
  const sorted = [...site.statuses].sort((a, b) => order[a.kind] - order[b.kind] || b.count - a.count);
  for (const status of sorted) {
    if (status.count === 0) continue;
    const button = element("button", `legend-entry ${status.kind}`);
    button.type = "button";
    button.dataset.status = String(status.index);
    button.append(
      element("span", "swatch"),
      element("span", "text", cut(statusText(status))),
      element("span", "count", status.count.toLocaleString("en")),
    );
    // Whole here, as a long name is in the panel.
    button.title = statusText(status);
    button.addEventListener("click", () => showStatus(status));
    const item = element("li");
    item.append(button);
    list.append(item);
  }
  legend.append(list);
  return legend;
}

function onKey(event) {
  if (event.target === ui.input || !panZoom || event.ctrlKey || event.metaKey || event.altKey) return;
  const moves = {
    ArrowLeft: [PanStep, 0],
    ArrowRight: [-PanStep, 0],
    ArrowUp: [0, PanStep],
    ArrowDown: [0, -PanStep],
  };
  if (event.key in moves) {
    const [x, y] = moves[event.key];
    panZoom.panBy({ x, y });
  } else if (event.key === "+" || event.key === "=") {
    panZoom.zoomIn();
  } else if (event.key === "-") {
    panZoom.zoomOut();
  } else if (event.key === "0") {
    panZoom.resetZoom();
    panZoom.center();
  } else if (event.key === "/") {
    ui.input.focus();
  } else {
    return;
  }
  event.preventDefault();
}

function listMatches(query) {
  const wanted = query.trim().toLowerCase();
  ui.matches.replaceChildren();
  if (!wanted) return;
  const found = site.pages.filter(
    (page) => page && (page.url.toLowerCase().includes(wanted) || page.shownUrl.toLowerCase().includes(wanted)),
  );
  for (const page of found.slice(0, ListedMatches)) {
    const item = element("li");
    item.append(pageButton(page, () => ui.matches.replaceChildren()));
    ui.matches.append(item);
  }
  const more = found.length - ListedMatches;
  if (found.length === 0) ui.matches.append(element("li", "", "No page's URL holds this."));
  if (more > 0) ui.matches.append(element("li", "", `${more} more: type more of the URL.`));
}

function pageButton(page, after) {
  const button = element("button", "page", page.shownUrl);
  button.type = "button";
  button.addEventListener("click", () => {
    if (after) after();
    choose(page, true);
  });
  return button;
}

// Views are drawn one after the other, the last asked for last; one that
// failed does not stop the next.
function showView(name, folder) {
  const next = () => draw(buildView(name, folder));
  drawing = drawing.then(next, next);
  return drawing;
}

async function draw(view) {
  delete document.body.dataset.drawn;
  if (view.summary) {
    showSummary(view);
    return;
  }
  ui.status.textContent = `Laying out ${view.nodes.filter((node) => node.kind === "page").length} pages\u2026`;
  ui.status.hidden = false;
  let svg;
  try {
    const viz = await instance();
    // The layout holds the page for as long as it takes (seconds for
    // thousands of pages): the status is shown first.
    await nextFrame();
    svg = viz.renderSVGElement(graphObject(view), { engine: view.layout.engine });
  } catch (error) {
    ui.status.textContent = `The map could not be laid out: ${error.message}`;
    return;
  }
  clearView();
  shown = view;
  for (const group of svg.querySelectorAll("g.node")) {
    const node = view.byId.get(group.id);
    if (!node) continue;
    // The text as the data holds it, whatever GraphViz made of the label.
    const text = group.querySelector("text");
    if (text) text.textContent = node.label;
    const title = group.querySelector("title");
    if (title) title.textContent = node.title;
    if (node.kind === "page") group.dataset.page = String(node.page.index);
  }
  svg.removeAttribute("width");
  svg.removeAttribute("height");
  // Set through the style object: svg-pan-zoom would otherwise write a
  // style attribute, which the page's policy refuses.
  svg.style.overflow = "hidden";
  ui.status.hidden = true;
  ui.note.textContent = view.note ?? "";
  ui.note.hidden = !view.note;
  ui.main.append(svg);
  panZoom = svgPanZoom(svg, {
    zoomScaleSensitivity: 0.3,
    minZoom: 0.02,
    maxZoom: 200,
    dblClickZoomEnabled: false,
    fit: true,
    center: true,
  });
  followClicks(svg);
  await openingView();
  drawn(view);
}

function clearView() {
  if (panZoom) panZoom.destroy();
  panZoom = null;
  ui.main.querySelector("svg")?.remove();
  ui.summary.hidden = true;
  ui.summary.replaceChildren();
}

function drawn(view) {
  document.body.dataset.view = view.name;
  document.body.dataset.section = view.folder;
  if (view.summary) document.body.dataset.summary = "true";
  else delete document.body.dataset.summary;
  document.body.dataset.drawn = "true";
}

const ViewNames = { outline: "outline", tree: "tree of first links", section: "section", links: "links but the menu's" };

// A view too large to lay out: its folder's folders and pages, each with
// its pages and broken links; a folder opens in the same view, a page is
// chosen.
function showSummary(view) {
  clearView();
  shown = view;
  ui.status.hidden = true;
  ui.note.hidden = true;
  const where = view.folder || site.root;
  const pages = view.summary.reduce((sum, entry) => sum + entry.pages, 0);
  ui.summary.append(
    element("h2", "", `${where}: ${pages.toLocaleString("en")} pages`),
    element(
      "p",
      "",
      `Drawn whole, the ${ViewNames[view.name]} of ${view.folder ? "this folder" : "the site"} would have ` +
        `${view.size.toLocaleString("en")} nodes and links, more than the ${LayoutLimit.toLocaleString("en")} ` +
        "this page lays out. Open one of its folders:",
    ),
  );
  const table = element("table");
  const head = element("tr");
  head.append(element("th", "", "Folder or page"), element("th", "", "Pages"), element("th", "", "Broken links"));
  table.append(head);
  for (const entry of view.summary) {
    const row = element("tr", entry.broken > 0 ? "broken" : "");
    row.dataset.entry = entry.name;
    const opens = !(entry.page && entry.pages === 1);
    const button = element("button", opens ? "folder-entry" : "page-entry", opens ? entry.name : entry.page.shown);
    button.type = "button";
    button.dataset.folder = entry.name;
    button.addEventListener("click", () => (opens ? openFolder(entry.name) : choose(entry.page, false)));
    const name = element("td");
    name.append(button);
    row.append(name, element("td", "count", entry.pages.toLocaleString("en")), element("td", "count", entry.broken.toLocaleString("en")));
    table.append(row);
  }
  ui.summary.append(table);
  ui.summary.hidden = false;
  drawn(view);
}

function openFolder(folder) {
  ui.folders.value = folder;
  showView(ui.views.value, folder);
}

// A site too large to read whole opens at its start page (a section at
// its first page), at a size its labels can be read at; 0 shows it whole.
async function openingView() {
  if (panZoom.getSizes().realZoom >= ReadableZoom) return;
  const start = site.pages.find((page) => page && page.name === site.root);
  const group = (start && nodeGroup(start)) ?? (shown.nodes[0]?.page && nodeGroup(shown.nodes[0].page));
  if (group) await centreOn(group, 0.15);
}

// A click chooses a page; a drag that pans does not.
function followClicks(svg) {
  let pressed = null;
  svg.addEventListener("pointerdown", (event) => {
    pressed = [event.clientX, event.clientY];
  });
  svg.addEventListener("click", (event) => {
    if (pressed && Math.hypot(event.clientX - pressed[0], event.clientY - pressed[1]) > 4) return;
    const group = event.target.closest("g.node.page");
    if (group) choose(site.pages[Number(group.dataset.page)], false);
  });
}

function nodeGroup(page) {
  return document.getElementById(`p${page.index}`);
}

function unmark() {
  for (const marked of document.querySelectorAll("g.node.chosen, g.node.linked, g.node.holds")) {
    marked.classList.remove("chosen", "linked", "holds");
  }
}

function choose(page, centre) {
  unmark();
  for (const other of [...page.linksIn, ...page.linksOut]) {
    nodeGroup(site.pages[other])?.classList.add("linked");
  }
  const group = nodeGroup(page);
  group?.classList.add("chosen");
  if (centre && group && panZoom) centreOn(group);
  showPanel(page);
}

// svg-pan-zoom moves the drawing at the next frame.
function nextFrame() {
  return new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve)));
}

// Zooms to where a label can be read, then moves the node to the middle
// (or as far across as `across` says).
async function centreOn(group, across = 0.5) {
  const sizes = panZoom.getSizes();
  if (sizes.realZoom < ReadableZoom) panZoom.zoom((panZoom.getZoom() / sizes.realZoom) * ReadableZoom * 1.25);
  await nextFrame();
  const box = group.getBoundingClientRect();
  const frame = ui.main.getBoundingClientRect();
  panZoom.panBy({
    x: frame.left + frame.width * across - (box.left + box.width / 2),
    y: frame.top + frame.height / 2 - (box.top + box.height / 2),
  });
}

function showPanel(page) {
  const panel = ui.panel;
  panel.replaceChildren();
  panel.append(element("h2", "", "Page"));
  panel.append(element("p", "name", page.shownUrl));
  if (page.shown !== page.name) {
    const written = element("p", "written");
    written.append("as written in the page map: ", element("span", "", page.name));
    panel.append(written);
  }
  const href = openableUrl(page.url);
  if (href) {
    const link = element("a", "url", "Open this page");
    link.href = href;
    link.target = "_blank";
    link.rel = "noopener noreferrer";
    panel.append(link);
  } else {
    panel.append(element("p", "url", "Not a web page's URL: no link to open."));
  }
  if (page.foundAs.length > 0) {
    const found = element("p", "found-as", "Found as: ");
    found.append(element("span", "", page.foundAs.map(statusText).join(", ")));
    panel.append(found);
  }
  for (const [heading, kind] of [
    ["Broken links", "broken"],
    ["Redirected links", "redirect"],
  ]) {
    const flagged = page.flagged.filter(({ status }) => status.kind === kind);
    if (flagged.length === 0) continue;
    panel.append(element("h2", "", `${heading} (${flagged.length})`));
    const list = element("ul", kind);
    for (const { to, status } of flagged) {
      const item = element("li");
      item.append(pageButton(site.pages[to]), element("span", "status-text", statusText(status)));
      list.append(item);
    }
    panel.append(list);
  }
  for (const [heading, indexes, kind] of [
    ["Links in", page.linksIn, "links-in"],
    ["Links out", page.linksOut, "links-out"],
  ]) {
    panel.append(element("h2", "", `${heading} (${indexes.length})`));
    const list = element("ul", kind);
    for (const index of indexes) {
      const item = element("li");
      item.append(pageButton(site.pages[index]));
      list.append(item);
    }
    panel.append(list);
  }
}

// A legend entry: the pages that hold links of the status, marked in the
// drawing and listed in the panel.
function showStatus(status) {
  unmark();
  for (const index of status.holders) nodeGroup(site.pages[index])?.classList.add("holds");
  // In a summary, the folders and pages that hold them.
  if (shown?.summary) {
    const holding = new Set();
    for (const index of status.holders) {
      const page = site.pages[index];
      if (inFolder(page, shown.folder)) holding.add(entryOf(page.name, shown.folder));
    }
    for (const row of ui.summary.querySelectorAll("tr[data-entry]")) {
      row.classList.toggle("holds", holding.has(row.dataset.entry));
    }
  }
  const panel = ui.panel;
  panel.replaceChildren();
  panel.append(element("h2", "", "Status"));
  panel.append(element("p", `name ${status.kind}`, statusText(status)));
  const kind = { ok: "ok", redirect: "a redirect", broken: "broken" }[status.kind];
  panel.append(element("p", "", `${status.count.toLocaleString("en")} links, ${kind}.`));
  panel.append(element("h2", "", `Pages with such links (${status.holders.length})`));
  const list = element("ul", "holders");
  for (const index of status.holders) {
    const item = element("li");
    item.append(pageButton(site.pages[index]));
    list.append(item);
  }
  panel.append(list);
}
