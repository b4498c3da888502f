#!/usr/bin/env bash
# Everything built with AddressSanitizer and UndefinedBehaviorSanitizer; the
# unit tests and the end-to-end tests run against that build. End-to-end
# tests that cannot run there carry the mark unsanitized and are skipped,
# with their reason shown.
set -euo pipefail

cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DWEBVANE_SANITIZE=ON -DWEBVANE_BUILD_TESTS=ON \
  -DCMAKE_COMPILE_WARNING_AS_ERROR=ON >/dev/null
cmake --build build-asan -j"$(nproc)"

# A sanitizer finding ends the process with a status no run of the tool
# gives, so that no test can take it for an expected failure.
export ASAN_OPTIONS=detect_leaks=1:exitcode=86:strict_string_checks=1:detect_stack_use_after_return=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1:exitcode=87
ctest --test-dir build-asan --output-on-failure -j"$(nproc)"

# A run that hangs is stopped at the limit, with SIGINT, so that pytest
# still reports the failures so far and where it stopped.
WEBVANE_SANITIZED=1 WEBVANE_RUNNER=native WEBVANE_EXE="$PWD/build-asan/webvane" \
  timeout -s INT -k 30 600 /usr/bin/python3 -m pytest -q -rs tests/behaviour
# The drawing program too, with the webvane of the same build beside it.
WEBVANE_DRAW_BUILD="$PWD/build-asan" timeout -s INT -k 30 300 \
  /usr/bin/python3 -m pytest -q -rs -p no:cacheprovider tests/draw/test_native.py
