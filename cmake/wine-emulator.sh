#!/bin/sh
# Runs a Windows test program under Wine, for ctest. The program's output
# goes through files, not straight into ctest's pipes: the Wine server and
# services that a run may start inherit those pipes and would hold them open
# long after the program has ended.
export WINEDEBUG=-all
out=$(mktemp) && err=$(mktemp) || exit 1
trap 'rm -f "$out" "$err"' EXIT
# setarch -R: see WINE in tests/behaviour/conftest.py.
setarch -R wine "$@" >"$out" 2>"$err"
status=$?
cat "$out"
cat "$err" >&2
exit $status
