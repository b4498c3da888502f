// The pictures of the HTML map that the README shows, made anew from the
// generated site and the page map of hostile names of the browser tests:
//   docs/html-map-site.png     the generated site's default view
//   docs/html-map-hostile.png  the hostile names, one of them chosen
// Needs the native build (WEBVANE_DRAW_BUILD, else build/) and Chromium;
// the tests do not run it.
//
//   cd web && npm ci && node tools/screenshots.mjs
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

  const hostileFolder = join(scratch.folder, "hostile");
  await import("node:fs").then((fs) => fs.mkdirSync(hostileFolder));
  const hostile = await openMap(browser, drawMap(hostileFolder, hostileSite()).html);
  const chosen = HostileNames[1];
  await search(hostile.page, chosen.query, chosen.url);
  await clickChosen(hostile.page);
  await hostile.page.screenshot({ path: join(Top, "docs", "html-map-hostile.png") });
} finally {
  await browser.close();
  scratch.remove();
}
