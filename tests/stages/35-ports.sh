#!/usr/bin/env bash
# The Linux program for other processors, cross-built: arm64, which is
# shipped, and s390x, big-endian and without x86's vector instructions,
# built only to show that no code depends on either. For each, its unit
# tests and the same end-to-end suite run under qemu-user; the cases the
# emulator cannot run are skipped with their reason. Both are built first,
# each on every core, then tested at once: under the emulator a run waits
# more than it computes. A unit test that hangs fails at its limit
# (WEBVANE_TEST_TIMEOUT), a suite at 300 s (some ten times its usual
# length, stopped with SIGINT so that pytest still reports).
set -euo pipefail
targets=(arm64 s390x)
for target in "${targets[@]}"; do
  start=$SECONDS
  cmake --preset "$target" >/dev/null
  cmake --build --preset "$target" >"build-$target/build.log" 2>&1 ||
    { grep -B2 -A10 -E 'error|warning' "build-$target/build.log" | head -60; exit 1; }
  echo "$target: built in $((SECONDS - start)) s"
done

# A target's unit tests and end-to-end suite, under its emulator.
run_tests() {
  local target=$1 emulator
  ctest --preset "$target" || return 1
  emulator=$(sed -n 's/^CMAKE_CROSSCOMPILING_EMULATOR:STRING=//p' "build-$target/CMakeCache.txt")
  [[ -n $emulator ]] || { echo "build-$target names no emulator (is qemu-user installed?)"; return 1; }
  WEBVANE_RUNNER=emulator WEBVANE_EMULATOR="${emulator//;/ }" \
    WEBVANE_EXE="$PWD/build-$target/webvane" \
    timeout -s INT -k 30 300 /usr/bin/python3 -m pytest -q -rs -p no:cacheprovider \
    --basetemp="build-$target/pytest" tests/behaviour
}

start=$SECONDS
pids=()
for target in "${targets[@]}"; do
  run_tests "$target" >"build-$target/tests.log" 2>&1 &
  pids+=($!)
done
status=0
for i in "${!targets[@]}"; do
  log=build-${targets[i]}/tests.log
  if wait "${pids[i]}"; then
    echo "--- ${targets[i]}"
    sed -n -e '/tests passed/p' -e '/(Skipped)$/p' -e '/short test summary/,$p' "$log"
  else
    status=1
    echo "--- ${targets[i]}: FAILED"
    cat "$log"
  fi
done
echo "both tested in $((SECONDS - start)) s"
exit $status
