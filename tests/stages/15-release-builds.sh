#!/usr/bin/env bash
# A new warning fails here, not in a user's build: the Release build with
# the tests, under g++ and under clang++, and the Windows preset's in
# Release (mingw-w64 warns of other things at -O3), with warnings as errors.
# Built only; the tests themselves run against the other builds.
set -euo pipefail
for build in g++:build-release-gcc clang++-14:build-release-clang; do
  compiler=${build%%:*} dir=${build#*:}
  echo "$compiler: $dir"
  cmake -S . -B "$dir" -DCMAKE_CXX_COMPILER="$compiler" \
    -DCMAKE_BUILD_TYPE=Release -DWEBVANE_BUILD_TESTS=ON \
    -DCMAKE_COMPILE_WARNING_AS_ERROR=ON >/dev/null
  cmake --build "$dir" -j"$(nproc)" >"$dir/build.log" 2>&1 ||
    { grep -B2 -A10 -E 'error|warning' "$dir/build.log" | head -60; exit 1; }
done
echo "mingw-w64: build-release-win"
cmake --preset windows -B build-release-win -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build-release-win -j"$(nproc)" >build-release-win/build.log 2>&1 ||
  { grep -B2 -A10 -E 'error|warning' build-release-win/build.log | head -60; exit 1; }
