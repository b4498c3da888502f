// The pictures of the HTML map that the README shows, made anew from the
// generated site and the page map of hostile names of the browser tests:
//   docs/html-map-site.png     the generated site's default view
//   docs/html-map-broken.png   its legend of statuses, and a page's broken
//                              links
//   docs/html-map-tree.png     its tree of first links
//   docs/html-map-section.png  its section docs/
//   docs/html-map-links.png    every link of it but the menu's
//   docs/html-map-hostile.png  the hostile names, one of them chosen
//   docs/html-map-summary.png  a site of the same shape with about 6,000
//                              pages, too large to lay out: its summary
//                              by folder, the legend's broken links found
// Needs the native build (WEBVANE_DRAW_BUILD, else build/) and Chromium;
// the tests do not run it.
//
//   cd web && npm ci && node tools/screenshots.mjs
import { mkdirSync } from "node:fs";
import { join } from "node:path";
import {
  HostileNames,
  Top,
  clickChosen,
  drawMap,
  generatedSite,
  hostileSite,
  launch,
  openMap,
  scratchFolder,
  search,
} from "../test/helpers.mjs";

const browser = await launch();
const scratch = scratchFolder();
try {
  const site = await openMap(browser, drawMap(join(scratch.folder), generatedSite()).html);
  await site.page.screenshot({ path: join(Top, "docs", "html-map-site.png") });
  await site.page.locator(".legend button.legend-entry", { hasText: "500 internal server error" }).click();
  await site.page.locator("aside ul.holders button", { hasText: "chapter-5/page-8.html" }).click();
  await site.page.screenshot({ path: join(Top, "docs", "html-map-broken.png") });
  for (const [view, folder] of [["tree", ""], ["section", "docs/"], ["links", ""]]) {
    await site.page.selectOption("select.views", view);
    await site.page.selectOption("select.folders", folder);
    await site.page.waitForFunction(
      ([name, section]) =>
        document.body.dataset.drawn === "true" && document.body.dataset.view === name && document.body.dataset.section === section,
      [view, folder],
    );
    await site.page.screenshot({ path: join(Top, "docs", `html-map-${view}.png`) });
  }

  const hostileFolder = join(scratch.folder, "hostile");
  mkdirSync(hostileFolder);
  const hostile = await openMap(browser, drawMap(hostileFolder, hostileSite()).html);
  const chosen = HostileNames[1];
  await search(hostile.page, chosen.query, chosen.url);
  await clickChosen(hostile.page);
  await hostile.page.screenshot({ path: join(Top, "docs", "html-map-hostile.png") });

  const largerFolder = join(scratch.folder, "larger");
  mkdirSync(largerFolder);
  const larger = await openMap(browser, drawMap(largerFolder, generatedSite(6000)).html);
  await larger.page.locator(".legend button.legend-entry", { hasText: "404 not found" }).click();
  await larger.page.screenshot({ path: join(Top, "docs", "html-map-summary.png") });
} finally {
  await browser.close();
  scratch.remove();
}
