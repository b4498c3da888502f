#!/usr/bin/env bash
# The benchmark still runs: generator, peers and measurements on tiny page
# maps. No figure is judged (the benchmark itself is run by hand).
set -euo pipefail
cmake -S . -B build -DWEBVANE_BUILD_BENCH=ON >/dev/null
cmake --build build -j"$(nproc)" --target webvane make_page_map
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
/usr/bin/python3 bench/bench.py --smoke --exe build/webvane \
  --generator build/bench/make_page_map --work-dir "$work" 2>/dev/null
