#!/usr/bin/env bash
# The fuzz targets, each for a bounded time (WEBVANE_FUZZ_SECONDS, 20 by
# default), starting from the committed seeds. A failing input is shown and
# kept in build-fuzz/artifacts/; an input that hangs is one (-timeout), and
# a target that outlives its time by two minutes is stopped.
set -euo pipefail
seconds=${WEBVANE_FUZZ_SECONDS:-20}

cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++-14 \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DWEBVANE_BUILD_FUZZERS=ON \
  -DWEBVANE_BUILD_TESTS=OFF -DCMAKE_COMPILE_WARNING_AS_ERROR=ON >/dev/null
cmake --build build-fuzz -j"$(nproc)"

# The page-map target writes a file per input: memory is faster than disk.
[[ -d /dev/shm && -w /dev/shm ]] && export TMPDIR=/dev/shm
export UBSAN_OPTIONS=print_stacktrace=1
rm -rf build-fuzz/artifacts && mkdir -p build-fuzz/artifacts
status=0
for target in build-fuzz/fuzz/*_fuzzer; do
  name=$(basename "$target" _fuzzer)
  # New inputs go to a scratch corpus; the committed seeds stay as they are.
  work=$(mktemp -d)
  if timeout -k 10 $((seconds + 120)) \
      "$target" -max_total_time="$seconds" -max_len=4096 -timeout=10 \
      -rss_limit_mb=2048 -artifact_prefix="build-fuzz/artifacts/$name-" \
      "$work" "fuzz/corpus/$name" >"$work.log" 2>&1; then
    echo "$name: $(grep -o '#[0-9]*.*DONE.*' "$work.log" | tail -1)"
  else
    status=1
    echo "$name: FAILED"
    grep -v -e '^#' -e '^INFO:' "$work.log" | tail -40
    for artifact in "build-fuzz/artifacts/$name-"*; do
      [[ -f $artifact ]] || continue
      echo "input $artifact:"
      od -A d -c "$artifact" | head -20
    done
  fi
  rm -rf "$work" "$work.log"
done
exit $status
