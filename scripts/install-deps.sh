#!/usr/bin/env bash
# Installs the Debian packages that building, running, testing and packaging Dilumix need.
set -euo pipefail

packages=(
  g++ clang libclang-rt-14-dev cmake ninja-build pkg-config clang-format-14 clang-tidy-14
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  libncurses-dev libchafa-dev libglib2.0-dev libpng-dev hershey-fonts-data
  libcairo2-dev fontconfig fonts-dejavu-core poppler-utils
  netpbm tmux locales bc time console-setup-linux
  mandoc lintian dpkg-dev file fakeroot
  libsdl2-dev xvfb xdotool imagemagick x11-utils libxtst-dev libxdamage-dev
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
wait_seconds=${DLX_APT_LOCK_WAIT:-300}

# Another apt or an unattended upgrade may hold the package lock: wait for it (up to
# wait_seconds) instead of failing. dpkg's own lock is waited for by apt itself; the lock of
# the package lists only by trying again.
apt_waiting() {
  local start=$SECONDS log
  log=$(mktemp)
  while true; do
    if $sudo env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout="$wait_seconds" "$@" 2>"$log"; then
      rm -f "$log"; return 0
    fi
    if ! grep -qE 'Could not get lock|Unable to lock|Unable to acquire' "$log" ||
       [ $((SECONDS - start)) -ge "$wait_seconds" ]; then
      cat "$log" >&2; rm -f "$log"; return 1
    fi
    echo "Waiting for another package manager to finish ..."
    sleep 5
  done
}

echo "Installing: ${missing[*]}"
apt_waiting update -q
apt_waiting install -y -q --no-install-recommends "${missing[@]}"
