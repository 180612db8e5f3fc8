#!/usr/bin/env bash
# Installs the Debian 12 packages Qel builds and tests with. Runs as root or through sudo.
set -euo pipefail
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
PKGS=(
  build-essential g++-12 cmake ninja-build pkg-config git
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  libboost1.81-dev nlohmann-json3-dev libfmt-dev libglm-dev libstb-dev
  libbullet-dev librecast-dev
  libsdl2-dev libepoxy-dev libimgui-dev libopenal-dev
  fonts-dejavu-core
  xvfb xauth mesa-utils libgl1-mesa-dri
  clang libclang-rt-14-dev
  sox
)
missing=()
for p in "${PKGS[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
