#!/usr/bin/env bash
# Installs the Debian packages the game needs, only those missing:
#   deps.sh play   what building and playing the game needs (run.sh)
#   deps.sh        that and what testing adds (test.sh)
set -euo pipefail
what=${1:-all}
case $what in play | all) ;; *) echo "usage: deps.sh [play]" >&2; exit 2 ;; esac
# The font is the game's text; ninja builds a fresh folder's libraries side by side.
play=(cmake g++ make ninja-build pkg-config nlohmann-json3-dev libsqlite3-dev libglm-dev libstb-dev fonts-dejavu-core
  libbullet-dev libsdl2-dev libepoxy-dev)
# Goal clips (--clip): optional at build time, wanted for the whole game.
play+=(libavcodec-dev libavformat-dev libswscale-dev libswresample-dev libvpx-dev)
# The tests and benchmarks, lld for their link, Xvfb and xdotool for the tests
# that open a window, dpkg-dev for the package's library dependencies, GNU
# Parallel for the balance run spread over slices.
testing=(libgtest-dev libgmock-dev libbenchmark-dev lld xvfb xauth xdotool dpkg-dev parallel)
packages=("${play[@]}")
[ "$what" = all ] && packages+=("${testing[@]}")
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
