#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Dilumix need.
set -euo pipefail

packages=(
  g++ clang libclang-rt-14-dev cmake ninja-build pkg-config clang-format-14 clang-tidy-14
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  libncurses-dev libchafa-dev libglib2.0-dev libpng-dev hershey-fonts-data
  netpbm tmux locales bc time console-setup-linux
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update -q
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
