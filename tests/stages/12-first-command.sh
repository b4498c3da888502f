#!/usr/bin/env bash
# The README's first command, run as written in a copy of the sources with
# GoogleTest out of reach, as on a machine that has only what building the
# program needs: it must build the program without tests and convert the
# example.
set -euo pipefail
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

command=$(awk '/^    /{sub(/^    /, ""); print; exit}' README.md)
echo "README's first command: $command"

# The sources as they stand, without any build tree.
mkdir "$scratch/src"
git ls-files -z --cached --others --exclude-standard |
  while IFS= read -r -d '' file; do
    if [[ -e $file ]]; then cp --parents -P -t "$scratch/src" "$file"; fi
  done

# Every configure sees GoogleTest as absent; the sources Debian ships for it
# are there on this machine but must not be reached for either. npm is
# left out too, as on a machine without Node.js: the HTML map's scripts
# are not bundled.
mkdir "$scratch/bin"
cat >"$scratch/bin/cmake" <<SHIM
#!/bin/sh
for arg; do
  if [ "\$arg" = -S ] || [ "\$arg" = -B ]; then
    exec $(command -v cmake) -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON \\
      -DWEBVANE_GTEST_SOURCES="$scratch/no-googletest" -DWEBVANE_HTML_MAP=OFF "\$@"
  fi
done
exec $(command -v cmake) "\$@"
SHIM
chmod +x "$scratch/bin/cmake"

# A build from nothing takes under a minute; a conversion that hangs fails
# the stage at the limit.
(cd "$scratch/src" && PATH="$scratch/bin:$PATH" timeout -k 30 300 bash -c "$command" \
  >"$scratch/log" 2>&1) ||
  { tail -30 "$scratch/log"; echo "the README's first command failed"; exit 1; }
grep -qx 'WEBVANE_BUILD_TESTS:BOOL=OFF' "$scratch/src/build/CMakeCache.txt" ||
  { echo "the tests were not left out"; exit 1; }
[[ ! -e "$scratch/src/build/googletest" ]] ||
  { echo "GoogleTest's sources were built"; exit 1; }
tail -c 9 "$scratch/log" | cmp -s - <(printf '=> Done\r\n') ||
  { tail -5 "$scratch/log"; echo "the conversion did not end with => Done"; exit 1; }
edges=$(grep -c ' -> ' "$scratch/src/example/site.dot")
echo "converted the example without GoogleTest: $edges edges"
