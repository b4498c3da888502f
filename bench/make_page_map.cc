// Writes a page map of a made-up site, the same bytes for the same
// arguments on every machine:
//
//   make_page_map LINES OUTPUT [ROOT]
//   make_page_map --long-line BYTES OUTPUT [ROOT]
//
// LINES data lines follow the header. The site lives under ROOT (default
// https://www.example.org/); each page holds 5 to 80 links, most of them
// inside the site, the others to other hosts and to mailto: addresses. A
// few URLs hold a double quote or a backslash, titles hold Windows-1252
// bytes, some columns are empty, and every line ends with CR LF.
//
// --long-line writes the header and a single data line whose LinkToPage is
// BYTES long, to see what one huge line costs.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace {

// splitmix64: small, fast and the same everywhere.
class TRandom {
 public:
  explicit TRandom(std::uint64_t seed) : State(seed) {}

  // Adds a fixed increment to State and mixes the sum with xor-shifts and multiplies, so each call
  // returns a fresh value and advances the sequence by exactly one step.
  std::uint64_t Next() {
    std::uint64_t z = (State += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }

  // In [0, bound).
  std::uint32_t Below(std::uint32_t bound) {
    // Treats the top 32 bits of Next as a fraction and scales it to bound without a modulo; for
    // example, top bits 0x80000000 with bound 10 give 5. Both factors are under 2^32, so the
    // product fits in 64 bits.
    return static_cast<std::uint32_t>((Next() >> 32) * bound >> 32);
  }

  // True with a chance of per_mille / 1000.
  bool Chance(std::uint32_t per_mille) { return Below(1000) < per_mille; }

  // N comes from the array type, so the index from Below(N) is always in range.
  template <std::size_t N>
  const char* Pick(const char* const (&words)[N]) {
    return words[Below(N)];
  }

 private:
  // The only state; two generators built with the same seed return the same sequence.
  std::uint64_t State;
};

const char* const Sections[] = {"products", "blog",      "news",  "support",
                                "about",    "downloads", "shop",  "service",
                                "events",   "docs",      "press", "careers"};
const char* const Words[] = {
    "garden",  "kitchen", "outdoor", "winter", "summer", "classic", "premium",
    "compact", "steel",   "oak",     "linen",  "travel", "repair",  "install",
    "guide",   "review",  "offer",   "team",   "report", "annual",  "spare",
    "parts",   "light",   "heavy",   "blue",   "green",  "modern",  "basic"};
// ".html" fills three of the eight slots, so it is picked three times as often as any other
// ending.
const char* const Extensions[] = {".html", ".html", ".html", ".htm",
                                  ".php",  "/",     ".aspx", ".pdf"};
const char* const Hosts[] = {"www.google.com",
                             "twitter.com",
                             "www.facebook.com",
                             "www.linkedin.com",
                             "www.youtube.com",
                             "en.wikipedia.org",
                             "de.wikipedia.org",
                             "www.w3.org",
                             "validator.w3.org",
                             "www.adobe.com",
                             "get.adobe.com",
                             "maps.google.com",
                             "www.instagram.com",
                             "github.com",
                             "www.paypal.com",
                             "www.dhl.de",
                             "www.ups.com",
                             "partner-shop.example.net",
                             "cdn.example-cdn.com",
                             "www.trustedshops.de",
                             "www.heise.de",
                             "www.spiegel.de",
                             "archive.org",
                             "www.mozilla.org",
                             "support.microsoft.com",
                             "www.apple.com",
                             "www.bbc.co.uk",
                             "www.nytimes.com",
                             "old.example-partner.de",
                             "www.openstreetmap.org"};
const char* const People[] = {"info",  "sales", "support",   "jane.doe",
                              "press", "jobs",  "webmaster", "m.mueller"};
// Titles as the link checker stores them: Windows-1252 bytes unchanged.
const char* const TitleWords[] = {"Caf\xE9",
                                  "cr\xE8me",
                                  "Gr\xFC\xDF"
                                  "e",
                                  "\x93"
                                  "Best\x94",
                                  "Preis\xA0\x80",
                                  "\x96",
                                  "M\xFCller",
                                  "na\xEFve",
                                  "Garden",
                                  "Kitchen",
                                  "Outdoor",
                                  "Products",
                                  "Service",
                                  "Downloads",
                                  "Home",
                                  "Contact",
                                  "Imprint",
                                  "Privacy",
                                  "Shop",
                                  "News",
                                  "Winter",
                                  "Sale",
                                  "Catalogue",
                                  "\xA9 2024",
                                  "Support",
                                  "Blog",
                                  "Team",
                                  "Jobs"};
// Repeated entries set the odds: 17 of the 20 entries are "ok".
const char* const Statuses[] = {"ok", "ok", "ok", "ok", "ok",
                                "ok", "ok", "ok", "ok", "not found",
                                "ok", "ok", "ok", "ok", "timeout",
                                "ok", "ok", "ok", "ok", "forbidden request"};

// The path of page number index below the root, the same each time it is
// asked for. Page 0 is the root itself.
void AppendPagePath(std::string& out, std::uint32_t index) {
  // Seeded from the index alone, not from the caller's generator, so a link to page N spells the
  // same path as the lines whose origin is page N.
  if (index == 0) return;
  TRandom random(index * 7919ull + 17);
  out += random.Pick(Sections);
  // Indexes 1 to 11 are bare section folders, the targets of the navigation links in AppendLink.
  if (index < 12) {
    out += '/';
    return;
  }
  out += '/';
  out += random.Pick(Words);
  out += '/';
  if (random.Chance(500)) {
    out += random.Pick(Words);
    out += '/';
  }
  for (int word = 0; word < 3; ++word) {
    out += random.Pick(Words);
    out += '-';
  }
  // The index inside the name keeps paths from index 12 up apart even when their random words
  // match.
  out += std::to_string(index);
  out += random.Pick(Extensions);
}

void AppendDate(std::string& out, TRandom& random) {
  char date[32];
  // Days stop at 28 so every month is valid; years run from 2019 to 2024. The 19-byte result fits
  // in the 32-byte buffer.
  std::snprintf(date, sizeof date, "%02u.%02u.%04u %02u:%02u:%02u",
                random.Below(28) + 1, random.Below(12) + 1,
                2019 + random.Below(6), random.Below(24), random.Below(60),
                random.Below(60));
  out += date;
}

void AppendTitle(std::string& out, TRandom& random) {
  // Three to seven words, joined by single spaces.
  std::uint32_t words = 3 + random.Below(5);
  for (std::uint32_t i = 0; i < words; ++i) {
    if (i > 0) out += ' ';
    out += random.Pick(TitleWords);
  }
}

struct TSite {
  std::string Root;
  std::uint32_t Pages;
};

// One link found on the page origin: LinkToPage, status, title.
void AppendLink(std::string& out, const TSite& site, TRandom& random) {
  // Kinds 0 to 39 (4%) are mail links, 40 to 199 (16%) go to other hosts, and the other 80% stay
  // inside the site.
  std::uint32_t kind = random.Below(1000);
  if (kind < 40) {
    out += "mailto:";
    out += random.Pick(People);
    out += '@';
    out += random.Chance(800) ? "example.org" : "example-partner.de";
    out += '\t';
    out += "mail host ok";
    // Every branch ends its title column with a TAB, so the caller's date becomes the fifth
    // column.
    out += "\t\t";  // no title: an empty column
    return;
  }
  if (kind < 200) {
    out += random.Chance(300) ? "http://" : "https://";
    out += random.Pick(Hosts);
    out += '/';
    if (random.Chance(700)) {
      out += random.Pick(Words);
      out += '/';
      out += random.Pick(Words);
      if (random.Chance(400)) {
        out += "?ref=";
        out += std::to_string(random.Below(100000));
      }
    }
    out += '\t';
    out += random.Pick(Statuses);
    out += '\t';
    if (random.Chance(600)) AppendTitle(out, random);
    out += '\t';
    return;
  }
  // Inside the site: navigation to the first pages, the rest spread out.
  std::uint32_t target =
      random.Chance(300) ? random.Below(12) : random.Below(site.Pages);
  if (random.Chance(30)) {
    out += "http://";  // an old absolute link, outside the root
    out += std::string_view(site.Root).substr(8);
  } else {
    out += site.Root;
  }
  AppendPagePath(out, target);
  // Out of 10000: 0 to 4 add a quoted query, 5 to 7 add a backslash path, and 8 to 399 add a
  // fragment, so the bytes that need escaping stay rare.
  std::uint32_t odd = random.Below(10000);
  if (odd < 5) {
    out += "?q=\"";
    out += random.Pick(Words);
    out += '"';
  } else if (odd < 8) {
    out += "files\\";
    out += random.Pick(Words);
    out += ".doc";
  } else if (odd < 400) {
    out += '#';
    out += random.Pick(Words);
  }
  out += '\t';
  out += random.Pick(Statuses);
  out += '\t';
  AppendTitle(out, random);
  out += '\t';
}

// Its five names, in this order, make up the first layout that header_fuzzer.cc lists.
constexpr std::string_view Header =
    "OriginPage\tLinkToPage\tLinkToPageStatus\tLinkToPageTitle\t"
    "OriginPageDate\r\n";

int Usage() {
  std::fputs(
      "usage: make_page_map LINES OUTPUT [ROOT]\n"
      "       make_page_map --long-line BYTES OUTPUT [ROOT]\n",
      stderr);
  // 2 for a usage error, apart from the 1 returned when a file cannot be written.
  return 2;
}

bool WriteAll(std::FILE* file, const std::string& text) {
  // True only when every byte was taken. Errors still held in the stdio buffer show up at the
  // fclose in main.
  return std::fwrite(text.data(), 1, text.size(), file) == text.size();
}

int WriteLongLine(std::uint64_t bytes, std::FILE* file, const TSite& site) {
  std::string line(Header);
  line += site.Root;
  line += "index.html\t";
  // start marks where LinkToPage begins, so the padding below counts only that column.
  std::size_t start = line.size();
  line += site.Root;
  line += "search?q=";
  while (line.size() - start < bytes) line += "abcdefghij";
  // Pads in ten-byte steps until at least bytes follow start, then cuts to exactly bytes. When
  // bytes is shorter than the root plus "search?q=", that prefix itself is cut; 0 gives an empty
  // column.
  line.resize(start + bytes);
  line += "\tok\tOne long line\t01.02.2024 10:00:00\r\n";
  return WriteAll(file, line) ? 0 : 1;
}

int WriteLines(std::uint64_t lines, std::FILE* file, const TSite& site) {
  // A fixed seed, so the same LINES and ROOT give the same file on every run.
  TRandom random(20260101);
  std::string out(Header);
  std::string origin;
  std::uint64_t written = 0;
  // page % site.Pages starts over at the root once every page has been an origin, so any LINES
  // count can be filled. A LINES of 0 writes only the header.
  for (std::uint32_t page = 0; written < lines; ++page) {
    origin = site.Root;
    AppendPagePath(origin, page % site.Pages);
    std::string date;
    AppendDate(date, random);
    std::uint32_t links = 5 + random.Below(76);
    // One date per page is shared by all its lines, and the loop can stop partway through a page
    // when the count is reached.
    for (std::uint32_t i = 0; i < links && written < lines; ++i, ++written) {
      out += origin;
      out += '\t';
      AppendLink(out, site, random);
      out += date;
      out += "\r\n";
    }
    // Flushes once the buffer holds 1 MiB, so memory stays bounded however many lines are asked
    // for.
    if (out.size() >= (1u << 20)) {
      if (!WriteAll(file, out)) return 1;
      out.clear();
    }
  }
  return WriteAll(file, out) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  bool long_line = argc > 1 && std::strcmp(argv[1], "--long-line") == 0;
  // --long-line moves LINES/BYTES, OUTPUT and ROOT one place to the right.
  int first = long_line ? 2 : 1;
  // Takes two or three arguments after the flag; for example, "make_page_map 100 out.txt" has argc
  // 3 and first 1.
  if (argc < first + 2 || argc > first + 3) return Usage();
  char* end = nullptr;
  std::uint64_t count = std::strtoull(argv[first], &end, 10);
  // Refuses an empty count and any bytes after the digits.
  if (end == argv[first] || *end != '\0') return Usage();
  TSite site;
  site.Root = argc > first + 2 ? argv[first + 2] : "https://www.example.org/";
  // Pages is count / 42 + 12, for example 23 + 12 = 35 for 1000 lines. The 12 keeps the navigation
  // targets below 12 inside the site.
  if (site.Root.size() < 8) return Usage();
  // About 42 links per page.
  site.Pages = static_cast<std::uint32_t>(count / 42 + 12);

  // Binary mode writes CR LF unchanged.
  std::FILE* file = std::fopen(argv[first + 1], "wb");
  if (file == nullptr) {
    std::perror(argv[first + 1]);
    return 1;
  }
  int status = long_line ? WriteLongLine(count, file, site)
                         : WriteLines(count, file, site);
  // A failed close also counts as a failed write, since buffered bytes go out there.
  if (std::fclose(file) != 0) status = 1;
  if (status != 0) std::fprintf(stderr, "cannot write %s\n", argv[first + 1]);
  return status;
}
