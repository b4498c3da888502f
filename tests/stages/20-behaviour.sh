#!/usr/bin/env bash
# The built program, run end to end (about 10 s).
set -euo pipefail
WEBVANE_RUNNER=native WEBVANE_EXE="$PWD/build/webvane" \
  /usr/bin/python3 -m pytest -q -p no:cacheprovider tests/behaviour
