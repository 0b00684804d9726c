#!/usr/bin/env bash
# Installs every Debian package the build, the program and the tests need.
set -euo pipefail
packages=(
  build-essential cmake ninja-build pkg-config git mold
  libgtest-dev libgmock-dev libbenchmark-dev
  zlib1g-dev libexpat1-dev libpng-dev libsdl2-dev
  python3 python3-mpmath python3-sympy python3-scipy
  libmpfr-dev
  xvfb xauth xclip libx11-dev libxfixes-dev
  libfreetype-dev fonts-dejavu-core
  libxml2-utils w3c-sgml-lib
  mscompress
  python3-numpy
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  export DEBIAN_FRONTEND=noninteractive
  # Another package manager (an automatic update, say) may hold the package
  # lock: wait for it, up to 10 minutes, rather than fail at once.
  lock=(-o DPkg::Lock::Timeout=600)
  $SUDO apt-get "${lock[@]}" update -qq
  $SUDO apt-get "${lock[@]}" install -y -qq --no-install-recommends "${missing[@]}"
fi
