#!/usr/bin/env bash
# The HTML map in a real browser (under a minute once built): webvane-draw
# of the native build writes the maps of the kit's generated site and of a
# page map of hostile names, and node's test runner opens each from its file
# in Debian's Chromium through playwright-core (never a browser download).
# npm ci installs what web/package-lock.json pins, the test driver too.
# The HTML map's benchmark is run once on the smallest site, to show that
# it still runs.
set -euo pipefail
[[ -x /usr/bin/chromium ]] || { echo "Debian's chromium is not installed"; exit 1; }
(cd web && npm ci --no-audit --no-fund --loglevel=error)
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DWEBVANE_BUILD_TESTS=ON \
  -DCMAKE_COMPILE_WARNING_AS_ERROR=ON >/dev/null
cmake --build build -j"$(nproc)" >/dev/null
cd web
WEBVANE_DRAW_BUILD="$OLDPWD/build" timeout -s INT -k 30 600 node --test --test-reporter=tap test/*.test.mjs
cd ..
WEBVANE_DRAW_BUILD="$PWD/build" timeout -s INT -k 30 300 node bench/html_map.mjs --sizes 255 --runs 1 --give-up 60
