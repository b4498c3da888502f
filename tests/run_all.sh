#!/usr/bin/env bash
# The test command: installs what the tests need, then runs every stage in
# tests/stages/ in order and says which failed.
set -uo pipefail
cd "$(dirname "$0")/.."
tests/install_deps.sh || exit 1
passed=0; failed=0; failures=()
for stage in tests/stages/*.sh; do
  echo "=== ${stage##*/}"
  start=$SECONDS
  if bash "$stage"; then
    passed=$((passed + 1)); echo "=== ${stage##*/}: ok ($((SECONDS - start)) s)"
  else
    failed=$((failed + 1)); failures+=("${stage##*/}"); echo "=== ${stage##*/}: FAILED ($((SECONDS - start)) s)"
  fi
done
((failed)) && echo "failed stages: ${failures[*]}"
echo "stages: $passed passed, $failed failed"
((failed == 0))
