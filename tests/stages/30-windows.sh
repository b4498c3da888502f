#!/usr/bin/env bash
# webvane.exe, cross-built next to the native build: its unit tests and the
# same end-to-end suite, run under Wine.
set -euo pipefail
export WINEDEBUG=-all
cmake --preset windows >/dev/null
cmake --build --preset windows
# The first start of Wine creates its prefix and writes to standard error;
# done once here, before anything compares standard error. The server and
# services started here, away from the tests' pipes, serve every test.
# Every start goes through setarch -R: see WINE in tests/behaviour/conftest.py.
wineserver -p60 </dev/null >/dev/null 2>&1 || true
WINEDLLOVERRIDES="mscoree,mshtml=" setarch -R wine cmd /c exit </dev/null >/dev/null 2>&1
ctest --preset windows
# A run that hangs is stopped at the limit, with SIGINT, so that pytest
# still reports the failures so far and where it stopped.
WEBVANE_RUNNER=wine WEBVANE_EXE="$PWD/build-win/webvane.exe" timeout -s INT -k 30 600 \
  /usr/bin/python3 -m pytest -q tests/behaviour
