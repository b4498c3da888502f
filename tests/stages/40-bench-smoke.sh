#!/usr/bin/env bash
# The benchmark still runs: generator, peers and measurements on tiny page
# maps. No figure is judged (the benchmark itself is run by hand). The
# generator is built in a tree of its own; the program is the native
# build's.
set -euo pipefail
[[ -x build/webvane ]] || { echo "no build/webvane: run 10-native.sh first"; exit 1; }
cmake -S . -B build-bench-smoke -DWEBVANE_BUILD_BENCH=ON -DWEBVANE_BUILD_TESTS=OFF \
  -DCMAKE_COMPILE_WARNING_AS_ERROR=ON >/dev/null
cmake --build build-bench-smoke -j"$(nproc)" --target make_page_map lean_to_dot
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Seconds when all is well; a run that hangs is stopped at the limit.
timeout -s INT -k 30 300 /usr/bin/python3 bench/bench.py --smoke --exe build/webvane \
  --generator build-bench-smoke/bench/make_page_map \
  --lean build-bench-smoke/bench/lean_to_dot --work-dir "$work" 2>/dev/null
# The comparison of two programs in turn, the program against itself.
timeout -s INT -k 30 120 /usr/bin/python3 bench/bench.py --smoke --exe build/webvane \
  --compare build/webvane --interleaved 2 \
  --generator build-bench-smoke/bench/make_page_map \
  --lean build-bench-smoke/bench/lean_to_dot --work-dir "$work"
