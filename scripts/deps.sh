#!/usr/bin/env bash
# Installs the Debian packages the game and its tests need, only those missing.
set -euo pipefail
packages=(cmake g++ make ninja-build lld pkg-config libgtest-dev libgmock-dev libbenchmark-dev nlohmann-json3-dev
  libavcodec-dev libavformat-dev libswscale-dev libswresample-dev libvpx-dev
  libsqlite3-dev libglm-dev libstb-dev fonts-dejavu-core libbullet-dev libsdl2-dev libsdl2-mixer-dev libepoxy-dev xvfb xauth xdotool parallel)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  $sudo_cmd apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq "${missing[@]}"
fi
