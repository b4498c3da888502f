#!/usr/bin/env bash
# The packages a user installs: the .deb unpacked into a scratch root, whose
# program converts the bundled example and whose manual page renders; the
# Windows zip, when the Windows program has been built.
set -euo pipefail
top=$PWD
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

cmake -S . -B build-pkg -DCMAKE_BUILD_TYPE=Release -DWEBVANE_BUILD_TESTS=OFF >/dev/null
cmake --build build-pkg -j"$(nproc)"
rm -f build-pkg/*.deb
(cd build-pkg && cpack -G DEB >/dev/null)
deb=$(ls build-pkg/webvane_*.deb)
echo "built ${deb##*/}"

[[ $(dpkg-deb --field "$deb" Package) == webvane ]]
dpkg-deb --contents "$deb" | awk '{print $6}' | sort >"$scratch/deb-files"
for wanted in ./usr/bin/webvane ./usr/share/man/man1/webvane.1 \
    ./usr/share/doc/webvane/LICENSE ./usr/share/doc/webvane/README.md; do
  grep -qx "$wanted" "$scratch/deb-files" || { echo "missing from the .deb: $wanted"; exit 1; }
done

root=$scratch/root
dpkg -x "$deb" "$root"
mkdir "$scratch/run"
cp example/page_map.txt "$scratch/run/"
(cd "$scratch/run" && "$root/usr/bin/webvane" page_map.txt site.dot https://www.example.com/ >stdout)
tail -c 9 "$scratch/run/stdout" | cmp - <(printf '=> Done\r\n')
# The installed program writes what the build tree's program writes.
(cd "$scratch/run" && "$top/build-pkg/webvane" page_map.txt expected.dot https://www.example.com/ >/dev/null)
cmp "$scratch/run/site.dot" "$scratch/run/expected.dot"
edges=$(grep -c ' -> ' "$scratch/run/site.dot")
lines=$(($(wc -l <example/page_map.txt) - 1))
[[ $edges -eq $lines ]] || { echo "$edges edges for $lines page-map lines"; exit 1; }
dot -Tplain "$scratch/run/site.dot" >/dev/null
echo "installed program converted the example: $edges edges"

# The manual page renders without a warning.
warnings=$(groff -t -man -Tutf8 -ww -z "$root/usr/share/man/man1/webvane.1" 2>&1)
[[ -z $warnings ]] || { echo "$warnings"; exit 1; }

# The Windows zip, from the Windows build when there is one.
if [[ ! -f build-win/webvane.exe ]]; then
  echo "SKIPPED: the Windows zip (no build-win/webvane.exe)"
  exit 0
fi
# Made beside the scratch files: the Windows build's folder is left as it is.
[[ -f build-win/CPackConfig.cmake ]] || cmake build-win >/dev/null
cpack -G ZIP --config build-win/CPackConfig.cmake -B "$scratch/zip" >/dev/null
zip=$(ls "$scratch"/zip/webvane-*-win64.zip)
echo "built ${zip##*/}"
/usr/bin/python3 - "$zip" <<'EOF'
import sys, zipfile
names = sorted(n for n in zipfile.ZipFile(sys.argv[1]).namelist() if not n.endswith("/"))
top = names[0].split("/")[0]
wanted = sorted(f"{top}/{n}" for n in ("LICENSE", "README.md", "bin/webvane.exe"))
if names != wanted:
    sys.exit(f"zip holds {names}, expected {wanted}")
EOF
mkdir "$scratch/win"
(cd "$scratch/win" && /usr/bin/python3 -m zipfile -e "$zip" .)
exe=$(ls "$scratch"/win/*/bin/webvane.exe)
if ! command -v wine >/dev/null; then
  echo "SKIPPED: running the zip's webvane.exe (no wine)"
  exit 0
fi
(cd "$scratch/run" && WINEDEBUG=-all wine "$exe" page_map.txt win.dot https://www.example.com/ >/dev/null)
cmp "$scratch/run/win.dot" "$scratch/run/expected.dot"
echo "the zip's webvane.exe converted the example under Wine"
