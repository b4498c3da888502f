#!/usr/bin/env bash
# The failure runs once more under valgrind: no memory error, no leak, no
# descriptor left open on any failure path. Runs that cannot happen there
# are skipped with their reason. The address checks are left out: valgrind
# loads the program at one fixed place, so they would prove nothing about
# address-space randomisation. About a minute; a run that hangs is stopped
# at the limit, with SIGINT, so that pytest still reports the failures so
# far and where it stopped.
set -euo pipefail
if ! command -v valgrind >/dev/null; then
  echo "SKIPPED: valgrind is not installed"
  exit 0
fi
WEBVANE_CHECK=valgrind WEBVANE_RUNNER=native WEBVANE_EXE="${WEBVANE_EXE:-$PWD/build/webvane}" \
  timeout -s INT -k 30 600 /usr/bin/python3 -m pytest -q -rs -p no:cacheprovider \
  tests/behaviour/test_failures.py -k "not check_address and not own_address"
