#!/usr/bin/env bash
# The drawing program end to end (under a minute once built): natively,
# with the real GraphViz, from the native build; then webvane-draw.exe
# under Wine, from the Windows build installed as its zip holds it. Both
# builds are configured as the native and the Windows stages configure
# them, and brought up to date (nothing to do after those stages). A run
# that hangs is stopped at the limit, with SIGINT, so that pytest still
# reports the failures so far and where it stopped.
set -euo pipefail
export WINEDEBUG=-all
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DWEBVANE_BUILD_TESTS=ON \
  -DCMAKE_COMPILE_WARNING_AS_ERROR=ON >/dev/null
cmake --build build -j"$(nproc)" >/dev/null
cmake --preset windows >/dev/null
cmake --build --preset windows >/dev/null
# See tests/stages/30-windows.sh: Wine's first start, away from the tests.
wineserver -p60 </dev/null >/dev/null 2>&1 || true
WINEDLLOVERRIDES="mscoree,mshtml=" setarch -R wine cmd /c exit </dev/null >/dev/null 2>&1
WEBVANE_DRAW_BUILD="$PWD/build" WEBVANE_DRAW_WINDOWS_BUILD="$PWD/build-win" \
  timeout -s INT -k 30 600 /usr/bin/python3 -m pytest -q -rs -p no:cacheprovider tests/draw
