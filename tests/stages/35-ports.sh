#!/usr/bin/env bash
# The Linux program for other processors, cross-built: arm64, which is
# shipped, and s390x, big-endian and without x86's vector instructions,
# built only to show that no code depends on either. For each, its unit
# tests and the same end-to-end suite run under qemu-user; the cases the
# emulator cannot run are skipped with their reason. A hang fails: a unit
# test has a minute (the presets), the suite ten.
set -euo pipefail
for target in arm64 s390x; do
  start=$SECONDS
  echo "--- $target"
  cmake --preset "$target" >/dev/null
  cmake --build --preset "$target" >"build-$target/build.log" 2>&1 ||
    { grep -B2 -A10 -E 'error|warning' "build-$target/build.log" | head -60; exit 1; }
  ctest --preset "$target" >"build-$target/ctest.log" 2>&1 ||
    { cat "build-$target/ctest.log"; exit 1; }
  sed -n '/tests passed/,$p' "build-$target/ctest.log"
  emulator=$(sed -n 's/^CMAKE_CROSSCOMPILING_EMULATOR:STRING=//p' "build-$target/CMakeCache.txt")
  [[ -n $emulator ]] || { echo "build-$target names no emulator (qemu-user missing?)"; exit 1; }
  WEBVANE_RUNNER=emulator WEBVANE_EMULATOR="${emulator//;/ }" \
    WEBVANE_EXE="$PWD/build-$target/webvane" \
    timeout -k 10 600 /usr/bin/python3 -m pytest -q -rs -p no:cacheprovider tests/behaviour
  echo "--- $target: $((SECONDS - start)) s"
done
