#!/usr/bin/env bash
# The sources keep their format (.clang-format) and pass the checks of
# .clang-tidy. clang-tidy reads the program's sources in src/ with the
# flags of the Linux build; the Windows side of the seam is compiled only
# by the Windows build and is left out.
set -uo pipefail
status=0

echo "clang-format"
mapfile -t formatted < <(find src bench fuzz -name '*.cc' -o -name '*.h'; \
  ls tests/*.cc tests/*.h 2>/dev/null)
clang-format-14 --dry-run -Werror "${formatted[@]}" || status=1

echo "clang-tidy"
# Configured only, in a tree of its own, for the compile commands; without
# the HTML map's bundle, whose stand-in is then among them.
cmake -S . -B build-lint -DCMAKE_EXPORT_COMPILE_COMMANDS=ON \
  -DWEBVANE_BUILD_TESTS=OFF -DWEBVANE_HTML_MAP=OFF >/dev/null || exit 1
mapfile -t checked < <(find src -name '*.cc' ! -name '*_test.cc' \
  ! -path 'src/platform/windows/*' | sort)
# Only the count of warnings is dropped from clang-tidy's own messages.
printf '%s\n' "${checked[@]}" |
  xargs -P "$(nproc)" -n 1 clang-tidy-14 -p build-lint --quiet \
    2> >(grep -v -E '^[0-9]+ warnings? (and [0-9]+ errors? )?generated' >&2) ||
  status=1
echo "${#formatted[@]} files for clang-format, ${#checked[@]} for clang-tidy"
exit $status
