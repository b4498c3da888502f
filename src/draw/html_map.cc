#include "draw/html_map.h"

#include <cstdio>
#include <optional>

#include "draw/html_map_script.h"

namespace webvane {

namespace {

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The name with each %XX undone; nothing when it holds none. A % that
// starts no such pair stays as it is.
std::optional<std::string> PercentDecoded(std::string_view raw) {
  std::string decoded;
  bool any = false;
  for (std::size_t i = 0; i < raw.size(); ++i) {
    if (raw[i] == '%' && i + 2 < raw.size() && HexValue(raw[i + 1]) >= 0 &&
        HexValue(raw[i + 2]) >= 0) {
      decoded.push_back(
          static_cast<char>(HexValue(raw[i + 1]) * 16 + HexValue(raw[i + 2])));
      i += 2;
      any = true;
    } else {
      decoded.push_back(raw[i]);
    }
  }
  if (!any) return std::nullopt;
  return decoded;
}

// A JSON string that is safe inside a <script> element: besides what JSON
// needs, < > & are escaped, so that no "</script>" or "<!--" can form, and
// so are U+2028 and U+2029, which older JavaScript took for line ends.
// text is UTF-8, as DisplayName gives it.
void AppendJsonString(std::string_view text, std::string* json) {
  json->push_back('"');
  for (std::size_t i = 0; i < text.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (c == '"' || c == '\\') {
      json->push_back('\\');
      json->push_back(static_cast<char>(c));
    } else if (c < 0x20 || c == '<' || c == '>' || c == '&') {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04x", c);
      *json += escape;
    } else if (c == 0xE2 && text.substr(i + 1, 1) == "\x80" &&
               (text.substr(i + 2, 1) == "\xA8" ||
                text.substr(i + 2, 1) == "\xA9")) {
      *json += text[i + 2] == '\xA8' ? "\\u2028" : "\\u2029";
      i += 2;
    } else {
      json->push_back(static_cast<char>(c));
    }
  }
  json->push_back('"');
}

std::string SiteJson(const TSiteGraph& graph, TNameEncoding encoding,
                     std::string_view root_url) {
  std::string json = "{\"root\":";
  AppendJsonString(DisplayName(root_url, DecideEncoding(root_url)), &json);
  json += ",\"pages\":[";
  for (std::size_t i = 0; i < graph.Names.size(); ++i) {
    if (i > 0) json += ',';
    const std::string& raw = graph.Names[i];
    // An empty name is no page; it keeps its place so that the links'
    // numbers stay those of the graph.
    if (raw.empty()) {
      json += "null";
      continue;
    }
    std::string written = DisplayName(raw, encoding);
    json += "{\"name\":";
    AppendJsonString(written, &json);
    if (std::optional<std::string> decoded = PercentDecoded(raw)) {
      std::string shown = DisplayName(*decoded, DecideEncoding(*decoded));
      if (shown != written) {
        json += ",\"decoded\":";
        AppendJsonString(shown, &json);
      }
    }
    json += '}';
  }
  json += "],\"links\":[";
  for (std::size_t i = 0; i < graph.Links.size(); ++i) {
    if (i > 0) json += ',';
    json += '[' + std::to_string(graph.Links[i].From) + ',' +
            std::to_string(graph.Links[i].To) + ']';
  }
  json += "]}";
  return json;
}

}  // namespace

bool HtmlMapAvailable() { return !HtmlMapScript().empty(); }

std::string HtmlMap(const TSiteGraph& graph, TNameEncoding encoding,
                    std::string_view root_url) {
  // Its own script and style by their hashes, WebAssembly compiled from
  // that script, and nothing else: no other script, no connection, no
  // image or font from anywhere, no form.
  std::string policy = "default-src 'none'; script-src ";
  policy += HtmlMapScriptHash();
  policy += " 'wasm-unsafe-eval'; style-src ";
  policy += HtmlMapStyleHash();
  policy +=
      "; connect-src 'none'; img-src 'none'; font-src 'none'; "
      "base-uri 'none'; form-action 'none'";
  std::string page =
      "<!DOCTYPE html>\n"
      "<html lang=\"en\">\n"
      "<head>\n"
      "<meta charset=\"utf-8\">\n"
      "<meta http-equiv=\"Content-Security-Policy\" content=\"" +
      policy +
      "\">\n"
      "<meta name=\"referrer\" content=\"no-referrer\">\n"
      "<meta name=\"viewport\" content=\"width=device-width, "
      "initial-scale=1\">\n"
      "<title>Site map</title>\n"
      "<style>";
  page += HtmlMapStyle();
  page +=
      "</style>\n"
      "</head>\n"
      "<body>\n"
      "<noscript>This site map is drawn by its script: allow JavaScript for "
      "this file to see it.</noscript>\n"
      "<script type=\"application/json\" id=\"webvane-site\">";
  page += SiteJson(graph, encoding, root_url);
  page += "</script>\n<script>";
  page += HtmlMapScript();
  page += "</script>\n</body>\n</html>\n";
  return page;
}

}  // namespace webvane
