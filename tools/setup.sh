#!/usr/bin/env bash
# Installs the Debian packages the game and its tests need. Safe to run again:
# when everything is present it only checks and returns.
set -euo pipefail

packages=(
    cmake g++ clang libclang-rt-dev make pkg-config
    libsdl2-dev libbullet-dev libopenal-dev libepoxy-dev libglm-dev
    nlohmann-json3-dev libstb-dev fonts-dejavu-core
    libgtest-dev libgmock-dev libbenchmark-dev
    libegl-dev libgl1-mesa-dri libegl-mesa0 xvfb xauth
)

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

sudo=""
if [ "$(id -u)" -ne 0 ]; then
    sudo="sudo"
fi
echo "Installing: ${missing[*]}"
$sudo apt-get update -q
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
