#!/usr/bin/env bash
# What building the program needs: CMake, make and a C++20 compiler. Those
# missing are installed on Debian and its derivatives; GoogleTest is not
# among them, the tests being built only where it is installed.
set -euo pipefail
missing=()
command -v cmake >/dev/null || missing+=(cmake)
command -v make >/dev/null || missing+=(make)
command -v c++ >/dev/null || command -v g++ >/dev/null || missing+=(g++)
((${#missing[@]})) || exit 0
if ! command -v apt-get >/dev/null; then
  echo "Install ${missing[*]} (a C++20 compiler such as g++ 12 or clang 14) first." >&2
  exit 1
fi
exec bash "$(dirname "$0")/install_packages.sh" "${missing[@]}"
