# The conversion as an awk program, for the benchmark to compare with:
#
#   LC_ALL=C mawk -f bench/to_dot.awk ROOT PAGE_MAP > GRAPH.dot
#
# Writes the same bytes as webvane for any page map without NUL bytes
# (which awk cannot hold): the header is checked, empty columns are
# skipped, CRs are dropped, a byte 26 ends the input, the root is cut off
# and " and \ are escaped, and so is a % that begins a name. A refused
# header writes nothing and exits 2.

function trim(text) {
  sub(leading, "", text)
  sub(trailing, "", text)
  return text
}

function shorten(url,    rest) {
  url = trim(url)
  if (root_length && substr(url, 1, root_length) == root) {
    rest = trim(substr(url, root_length + 1))
    url = rest == "" ? root : rest
  }
  if (url ~ /["\\]/) gsub(/["\\]/, "\\\\&", url)
  if (url ~ /^%/) url = "\\" url
  return url
}

# The first count non-blank columns of the current record into field[1..];
# the ones missing are empty.
function take_fields(count,    i, n) {
  n = 0
  for (i = 1; i <= NF && n < count; i++)
    if ($i ~ filled) field[++n] = $i
  while (n < count) field[++n] = ""
}

BEGIN {
  FS = "\t"
  ORS = "\r\n"
  blank = sprintf("[%c- ]", 1)  # the bytes 1 to 32
  leading = "^" blank "+"
  trailing = blank "+$"
  filled = sprintf("[^%c- ]", 1)
  end_of_input = sprintf("%c", 26)
  root = tolower(trim(ARGV[1]))
  root_length = length(root)
  ARGV[1] = ""
  # The five-column layout and the later one, which splits the status.
  split("originpage linktopage linktopagestatus linktopagetitle originpagedate",
        expected, " ")
  split("originpage linktopage linktopagestatuscode linktopagestatustext " \
        "linktopagetitle", later, " ")
}

{
  stop = index($0, end_of_input)
  # A byte 26 at the start of a data line ends the input before that line.
  if (stop == 1 && NR > 1) exit
  if (stop) $0 = substr($0, 1, stop - 1)
  if (index($0, "\r")) gsub(/\r/, "")
}

NR == 1 {
  take_fields(5)
  five = later_layout = 1
  for (i = 1; i <= 5; i++) {
    name = tolower(trim(field[i]))
    if (name != expected[i]) five = 0
    if (name != later[i]) later_layout = 0
  }
  if (!five && !later_layout) {
    refused = 1
    exit 2
  }
  print "digraph G"
  print "{"
  if (stop) exit
  next
}

{
  take_fields(2)
  print "  \"" shorten(field[1]) "\" -> \"" shorten(field[2]) "\";"
  if (stop) exit
}

END {
  if (NR == 0 && !refused) exit 2  # an empty page map has no header
  if (!refused) print "}"
}
