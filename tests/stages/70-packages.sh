#!/usr/bin/env bash
# The packages a user installs: the .deb passes lintian, installs with dpkg
# and removes without a trace, and its program converts the bundled example
# and its manual page renders without a warning; `cmake --install` installs
# the same files; one version everywhere; the documents agree with the code;
# the README's drawing recipes, with the package's gvpr programs, draw a
# generated site. Then the arm64 .deb and the Windows zip, from the builds
# of the ports stage and the Windows stage, when those were built; the
# zip's texts are checked and its webvane-draw.exe draws the example under
# Wine. Each run of a program has a time limit, so that one that hangs
# fails the stage.
set -euo pipefail
top=$PWD
scratch=$(mktemp -d)
installed=""
cleanup() {
  if [[ -n $installed ]]; then dpkg -r webvane >/dev/null 2>&1; fi
  rm -rf "$scratch"
}
trap cleanup EXIT

/usr/bin/python3 -m pytest -q -p no:cacheprovider tests/docs

# The checks every .deb passes: its version and name, its documents, and
# the same files as `cmake --install` of its build, listed in
# $scratch/ARCH.files; it is unpacked into $scratch/ARCH.
check_deb() {
  local deb=$1 build=$2 arch=$3
  local root=$scratch/$arch files=$scratch/$arch.files changelog_version
  [[ $(dpkg-deb --field "$deb" Package) == webvane ]]
  [[ $(dpkg-deb --field "$deb" Version) == "$debian_version" ]] ||
    { echo "package version $(dpkg-deb --field "$deb" Version), banner $banner"; exit 1; }
  [[ $(dpkg-deb --field "$deb" Architecture) == "$arch" ]]
  [[ ${deb##*/} == "webvane_${debian_version}_$arch.deb" ]]

  dpkg -x "$deb" "$root"
  changelog_version=$(zcat "$root/usr/share/doc/webvane/changelog.gz" | head -1 | sed -E 's/^webvane \(([^)]*)\).*/\1/')
  [[ $changelog_version == "$debian_version" ]] ||
    { echo "changelog version $changelog_version, package $debian_version"; exit 1; }
  for page in webvane webvane-draw; do
    zcat "$root/usr/share/man/man1/$page.1.gz" | grep -q "^\.TH .*\"$banner\"" ||
      { echo "$deb: the manual page $page.1's footer is not \"$banner\""; exit 1; }
  done
  # The README it ships links to nothing it lacks.
  { grep -o '](\([^)#:]*\))' "$root/usr/share/doc/webvane/README.md" || true; } | sed 's/^](//; s/)$//' |
    while read -r target; do
      [[ -e $root/usr/share/doc/webvane/$target ]] ||
        { echo "$deb: its README.md links to $target, which it lacks"; exit 1; }
    done

  # What the package holds is what `cmake --install` installs.
  dpkg-deb --contents "$deb" | awk '{print $6}' | grep -v '/$' | sed 's|^\./||' | sort >"$files"
  cmake --install "$build" --prefix "$scratch/prefix-$arch/usr" >/dev/null
  (cd "$scratch/prefix-$arch" && find . -type f -o -type l) | sed 's|^\./||' | sort >"$scratch/install-files"
  diff "$files" "$scratch/install-files" ||
    { echo "the package and cmake --install differ"; exit 1; }
  diff "$scratch/wanted" "$files" ||
    { echo "the package holds other files than README.md says"; exit 1; }

  # Compressed without a name or time stamp, and the manual page renders
  # without a warning at the widths lintian and a terminal use.
  for gz in "$root"/usr/share/man/man1/*.gz "$root/usr/share/doc/webvane/changelog.gz"; do
    [[ $(od -A n -t u4 -j 4 -N 4 "$gz" | tr -d ' ') == 0 ]] || { echo "$gz holds a time stamp"; exit 1; }
    if (($(od -A n -t u1 -j 3 -N 1 "$gz") & 8)); then echo "$gz holds a file name"; exit 1; fi
  done
  for page in "$root"/usr/share/man/man1/*.gz; do
    for width in 80 120; do
      warnings=$(env -i PATH="$PATH" LC_ALL=C.UTF-8 MANWIDTH=$width \
        man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null)
      [[ -z $warnings ]] || { echo "man ${page##*/} at width $width: $warnings"; exit 1; }
    done
  done

  if command -v lintian >/dev/null; then
    lintian --fail-on error,warning "$deb" 2> >(grep -v 'root privileges' >&2) ||
      { echo "lintian found errors or warnings"; exit 1; }
    echo "${deb##*/}: lintian: no error, no warning"
  else
    echo "SKIPPED: lintian (not installed)"
  fi
}
cat >"$scratch/wanted" <<'FILES'
usr/bin/webvane
usr/bin/webvane-draw
usr/share/doc/webvane/LICENSE
usr/share/doc/webvane/README.md
usr/share/doc/webvane/changelog.gz
usr/share/doc/webvane/copyright
usr/share/doc/webvane/docs/example-site.png
usr/share/doc/webvane/docs/html-map-broken.png
usr/share/doc/webvane/docs/html-map-hostile.png
usr/share/doc/webvane/docs/html-map-links.png
usr/share/doc/webvane/docs/html-map-section.png
usr/share/doc/webvane/docs/html-map-site.png
usr/share/doc/webvane/docs/html-map-summary.png
usr/share/doc/webvane/docs/html-map-tree.png
usr/share/doc/webvane/docs/real-site-merged.svg
usr/share/doc/webvane/docs/real-site.svg
usr/share/doc/webvane/examples/merge.gvpr
usr/share/doc/webvane/examples/page_map.txt
usr/share/doc/webvane/examples/section.gvpr
usr/share/doc/webvane/examples/tree.gvpr
usr/share/doc/webvane/html-map-licenses.txt
usr/share/man/man1/webvane-draw.1.gz
usr/share/man/man1/webvane.1.gz
FILES

cmake -S . -B build-pkg -DCMAKE_BUILD_TYPE=Release -DWEBVANE_BUILD_TESTS=OFF \
  -DCMAKE_COMPILE_WARNING_AS_ERROR=ON >/dev/null
cmake --build build-pkg -j"$(nproc)"
rm -f build-pkg/*.deb
(cd build-pkg && cpack -G DEB >/dev/null)
deb=$(ls build-pkg/webvane_*.deb)
echo "built ${deb##*/}"

# One version: the banner's, with Debian's "~" before the suffix, is the
# package's, the changelog's and the file name's; the manual page's footer,
# installed and in the sources, is the banner's.
# (No parameters: refused, status 2, after the banner.)
usage=$(timeout 60 build-pkg/webvane || true)
banner=${usage%%$'\r'*}
version=${banner#Webvane }
debian_version=$(sed -E 's/^([0-9.]*[0-9])([a-z].*)$/\1~\2/' <<<"$version")
grep -qF "webvane-${version}-win64.zip" README.md ||
  { echo "README.md does not name webvane-${version}-win64.zip"; exit 1; }
grep -q "^\.TH .*\"$banner\"" webvane.1 ||
  { echo "webvane.1: the footer is not \"$banner\""; exit 1; }
native=$(dpkg --print-architecture)
grep -qF "build/${deb##*/}" README.md ||
  { echo "README.md does not name build/${deb##*/}"; exit 1; }
check_deb "$deb" build-pkg "$native"
root=$scratch/$native
echo "one version: $banner, package $debian_version"

# The README's recipes for drawing a real site, with the package's copies
# of the gvpr programs, on a generated site; each one's time is shown.
WEBVANE_EXE="$top/build-pkg/webvane" WEBVANE_EXAMPLES="$root/usr/share/doc/webvane/examples" \
  timeout -s INT -k 30 900 /usr/bin/python3 -m pytest -q -p no:cacheprovider tests/kit/test_recipes.py

mkdir "$scratch/run"
cp example/page_map.txt "$scratch/run/"
# The installed program writes what the build tree's program writes.
(cd "$scratch/run" && timeout 60 "$top/build-pkg/webvane" page_map.txt expected.dot https://www.example.com/ >/dev/null)
edges=$(grep -c ' -> ' "$scratch/run/expected.dot")
lines=$(($(wc -l <example/page_map.txt) - 1))
[[ $edges -eq $lines ]] || { echo "$edges edges for $lines page-map lines"; exit 1; }
dot -Tplain "$scratch/run/expected.dot" >/dev/null

# Installed for real, then removed: nothing of it may stay behind.
if [[ $(id -u) -ne 0 ]]; then
  echo "SKIPPED: dpkg -i and dpkg -r (not root); the unpacked program instead"
  (cd "$scratch/run" && timeout 60 "$root/usr/bin/webvane" page_map.txt site.dot https://www.example.com/ >/dev/null)
  cmp "$scratch/run/site.dot" "$scratch/run/expected.dot"
elif dpkg-query -W -f='${Status}' webvane 2>/dev/null | grep -q installed; then
  echo "SKIPPED: dpkg -i and dpkg -r (a webvane package is installed here already)"
else
  installed=yes
  dpkg -i "$deb" >/dev/null
  (cd "$scratch/run" && timeout 60 /usr/bin/webvane page_map.txt site.dot https://www.example.com/ >stdout)
  tail -c 9 "$scratch/run/stdout" | cmp - <(printf '=> Done\r\n')
  cmp "$scratch/run/site.dot" "$scratch/run/expected.dot"
  [[ $(man -w webvane) == /usr/share/man/man1/webvane.1.gz ]]
  dpkg -r webvane >/dev/null
  installed=""
  left=$(dpkg-query -W -f='${Status}' webvane 2>/dev/null || true)
  [[ -z $left || $left == *not-installed ]] || { echo "dpkg still knows webvane: $left"; exit 1; }
  while read -r file; do
    [[ ! -e /$file ]] || { echo "left behind: /$file"; exit 1; }
  done <"$scratch/$native.files"
  [[ ! -e /usr/share/doc/webvane ]] || { echo "left behind: /usr/share/doc/webvane"; exit 1; }
  echo "dpkg -i installed a program that converted the example: $edges edges; dpkg -r left nothing"
fi

# The arm64 package, made from the ports stage's build: the program tested
# under the emulator. It cannot be installed here; its unpacked program
# converts the example under the emulator instead.
if [[ ! -f build-arm64/webvane ]]; then
  echo "SKIPPED: the arm64 package (no build-arm64/webvane)"
else
  cpack -G DEB --config build-arm64/CPackConfig.cmake -B "$scratch/arm64-deb" >/dev/null
  arm64_deb=$(ls "$scratch"/arm64-deb/webvane_*.deb)
  echo "built ${arm64_deb##*/}"
  grep -qF "build-arm64/${arm64_deb##*/}" README.md ||
    { echo "README.md does not name build-arm64/${arm64_deb##*/}"; exit 1; }
  check_deb "$arm64_deb" build-arm64 arm64
  emulator=$(sed -n 's/^CMAKE_CROSSCOMPILING_EMULATOR:STRING=//p' build-arm64/CMakeCache.txt)
  (cd "$scratch/run" && timeout 60 ${emulator//;/ } "$scratch/arm64/usr/bin/webvane" page_map.txt arm64.dot \
    https://www.example.com/ >/dev/null)
  cmp "$scratch/run/arm64.dot" "$scratch/run/expected.dot"
  echo "the arm64 package's program converted the example under the emulator"
fi

# The Windows zip, from the Windows build when there is one.
if [[ ! -f build-win/webvane.exe ]]; then
  echo "SKIPPED: the Windows zip (no build-win/webvane.exe)"
  exit 0
fi
# Made beside the scratch files: the Windows build's folder is left as it is.
[[ -f build-win/CPackConfig.cmake ]] || { echo "build-win has no CPackConfig.cmake"; exit 1; }
cpack -G ZIP --config build-win/CPackConfig.cmake -B "$scratch/zip" >/dev/null
zip=$(ls "$scratch"/zip/webvane-*-win64.zip)
echo "built ${zip##*/}"
[[ ${zip##*/} == "webvane-${version}-win64.zip" ]] ||
  { echo "the zip's version is not the banner's $version"; exit 1; }
/usr/bin/python3 - "$zip" <<'EOF'
import sys, zipfile
names = sorted(n for n in zipfile.ZipFile(sys.argv[1]).namelist() if not n.endswith("/"))
top = names[0].split("/")[0]
wanted = sorted(f"{top}/{n}" for n in (
    "webvane.exe", "webvane-draw.exe", "README.txt", "CHANGES.txt", "LICENSE.txt",
    "webvane.html", "webvane-draw.html", "html-map-licenses.txt",
    "examples/page_map.txt", "examples/tree.gvpr", "examples/merge.gvpr",
    "examples/section.gvpr"))
if names != wanted:
    sys.exit(f"zip holds {names}, expected {wanted}")
EOF
mkdir "$scratch/win"
(cd "$scratch/win" && /usr/bin/python3 -m zipfile -e "$zip" .)
exe=$(ls "$scratch"/win/*/webvane.exe)
if ! command -v wine >/dev/null; then
  echo "SKIPPED: running the zip's webvane.exe (no wine)"
  exit 0
fi
(cd "$scratch/run" && WINEDEBUG=-all timeout 120 setarch -R wine "$exe" page_map.txt win.dot https://www.example.com/ >/dev/null)
cmp "$scratch/run/win.dot" "$scratch/run/expected.dot"
echo "the zip's webvane.exe converted the example under Wine"
# The files a user reads, and webvane-draw.exe run from the unpacked
# folder, with GraphViz and without.
WEBVANE_EXE="$top/build-pkg/webvane" WEBVANE_KIT="${exe%/*}" \
  timeout -s INT -k 30 900 /usr/bin/python3 -m pytest -q -p no:cacheprovider tests/kit/test_zip.py
