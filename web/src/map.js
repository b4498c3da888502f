// The HTML map's page: reads the site from the page's JSON data, lays out
// its outline with GraphViz (compiled to WebAssembly), and lets the user
// find, pan, zoom and open pages.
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

const site = readSite();
const outline = buildOutline(site);
const ui = buildUi();
let panZoom = null;

draw();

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
      linksIn: [],
      linksOut: [],
    };
  });
  for (const [from, to] of data.links) {
    if (!pages[from] || !pages[to]) continue;
    if (!pages[from].linksOut.includes(to)) pages[from].linksOut.push(to);
    if (!pages[to].linksIn.includes(from)) pages[to].linksIn.push(from);
  }
  return { root: data.root, pages };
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

// The default view: each page under its folder; a folder that is no page
// is drawn as a folder.
function buildOutline({ root, pages }) {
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
    if (parent !== null) edges.push([nodeOf(parent), id]);
    return id;
  }

  for (const page of pages) {
    if (!page) continue;
    nodes.push({
      id: idOfPage(page),
      kind: "page",
      page,
      label: cut(ownPart(page.shown, root)),
      title: page.shownUrl,
    });
    const parent = parentOf(page.name, root);
    if (parent !== null) edges.push([nodeOf(parent), idOfPage(page)]);
  }
  return { nodes, edges, byId: new Map(nodes.map((node) => [node.id, node])) };
}

// GraphViz reads escapes (\N, \n) and entities (&lt;) in a plain label;
// the label only sizes the box here, and the text is set afterwards.
function labelForLayout(text) {
  return text.replaceAll("\\", "\\\\").replaceAll("&", "&amp;");
}

function graphObject() {
  return {
    directed: true,
    graphAttributes: { rankdir: "LR", nodesep: 0.08, ranksep: 0.4 },
    nodeAttributes: { shape: "box", fontname: "Helvetica", fontsize: 10, height: 0.25, margin: "0.08,0.03" },
    edgeAttributes: { color: "#8a8a8a", arrowsize: 0.5 },
    nodes: outline.nodes.map((node) => ({
      name: node.id,
      attributes: {
        id: node.id,
        class: node.kind,
        label: labelForLayout(node.label),
        ...(node.kind === "folder" ? { shape: "folder" } : {}),
      },
    })),
    edges: outline.edges.map(([tail, head]) => ({ tail, head })),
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
  header.append(title, search, keys);
  const main = element("main");
  const status = element("p", "status", `Laying out ${site.pages.filter(Boolean).length} pages\u2026`);
  main.append(status);
  const panel = element("aside");
  panel.append(element("p", "", "Click a page to see its URL and its links."));
  document.body.append(header, main, panel);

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
  return { input, matches, main, status, panel };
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

async function draw() {
  let svg;
  try {
    const viz = await instance();
    svg = viz.renderSVGElement(graphObject(), { engine: "dot" });
  } catch (error) {
    ui.status.textContent = `The map could not be laid out: ${error.message}`;
    return;
  }
  for (const group of svg.querySelectorAll("g.node")) {
    const node = outline.byId.get(group.id);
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
  ui.status.remove();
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
  document.body.dataset.drawn = "true";
}

// A site too large to read whole opens at its start page, at a size its
// labels can be read at; 0 shows it whole.
async function openingView() {
  if (panZoom.getSizes().realZoom >= ReadableZoom) return;
  const start = site.pages.find((page) => page && page.name === site.root);
  const group = start && nodeGroup(start);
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

function choose(page, centre) {
  for (const marked of document.querySelectorAll("g.node.chosen, g.node.linked")) {
    marked.classList.remove("chosen", "linked");
  }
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
