#!/usr/bin/env bash
# The built program, run end to end (about 30 s). A run that hangs is
# stopped at the limit, with SIGINT, so that pytest still reports the
# failures so far and where it stopped.
set -euo pipefail
WEBVANE_RUNNER=native WEBVANE_EXE="$PWD/build/webvane" timeout -s INT -k 30 300 \
  /usr/bin/python3 -m pytest -q -p no:cacheprovider tests/behaviour
