// Bundles the HTML map's script (with GraphViz in WebAssembly and
// svg-pan-zoom) and its style, and writes them as a C++ source that
// webvane-draw is built with, each beside the hash the page's
// Content-Security-Policy allows it by.
//
//   node tools/build.mjs OUTPUT.cc
import { createHash } from "node:crypto";
import { readFileSync, writeFileSync, mkdirSync } from "node:fs";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import * as esbuild from "esbuild";

const web = join(dirname(fileURLToPath(import.meta.url)), "..");
const output = process.argv[2];
if (!output) {
  console.error("usage: node tools/build.mjs OUTPUT.cc");
  process.exit(2);
}

const bundle = await esbuild.build({
  entryPoints: [join(web, "src", "map.js")],
  bundle: true,
  format: "iife",
  minify: true,
  target: "es2022",
  // The page is UTF-8; WebAssembly's bytes stay as the library wrote them
  // rather than grow into escapes.
  charset: "utf8",
  legalComments: "inline",
  write: false,
  logLevel: "warning",
  logOverride: { "empty-import-meta": "silent" },
});
const script = bundle.outputFiles[0].text.trimEnd();
const style = readFileSync(join(web, "src", "map.css"), "utf8").trimEnd();

// Text that would end the element early (after "<!--", an inner "<script"
// makes the parser look past the first "</script>"), or that the HTML
// parser changes inside it (a carriage return becomes a line feed, NUL the
// replacement character), would break the script or its hash.
function checkInline(text, element) {
  const lower = text.toLowerCase();
  for (const bad of [`</${element}`, "<script"]) {
    if (lower.includes(bad)) throw new Error(`the ${element} holds ${bad}`);
  }
  if (/[\0\r]/.test(text)) throw new Error(`the ${element} holds a NUL or a carriage return`);
}
checkInline(script, "script");
checkInline(style, "style");

const hash = (text) => `'sha256-${createHash("sha256").update(text, "utf8").digest("base64")}'`;

// A C++ string literal in lines of about 100 characters: printable ASCII as
// it is, every other byte as a three-digit octal escape.
function literal(text) {
  const bytes = Buffer.from(text, "utf8");
  const lines = [];
  let line = "";
  for (const byte of bytes) {
    if (byte >= 0x20 && byte < 0x7f && byte !== 0x22 && byte !== 0x5c && byte !== 0x3f) {
      line += String.fromCharCode(byte);
    } else {
      line += "\\" + byte.toString(8).padStart(3, "0");
    }
    if (line.length >= 100) {
      lines.push(`    "${line}"`);
      line = "";
    }
  }
  if (line || lines.length === 0) lines.push(`    "${line}"`);
  return lines.join("\n");
}

function accessor(name, text) {
  return `std::string_view ${name}() {
  static const char text[] =
${literal(text)};
  return {text, sizeof text - 1};
}
`;
}

const source = `// Made by web/tools/build.mjs from web/src and the npm packages it bundles.
#include "draw/html_map_script.h"

namespace webvane {

${accessor("HtmlMapScript", script)}
${accessor("HtmlMapScriptHash", hash(script))}
${accessor("HtmlMapStyle", style)}
${accessor("HtmlMapStyleHash", hash(style))}
}  // namespace webvane
`;
mkdirSync(dirname(output), { recursive: true });
writeFileSync(output, source);
