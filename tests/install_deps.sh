#!/usr/bin/env bash
# Installs the Debian packages of tests/packages.txt that are missing.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
packages=()
while read -r package _; do
  [[ -z "$package" || "$package" == \#* ]] && continue
  packages+=("$package")
done <"$here/packages.txt"
exec bash "$here/../cmake/install_packages.sh" "${packages[@]}"
