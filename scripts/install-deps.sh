#!/usr/bin/env bash
# Installs every Debian package the build, the tools and the tests need.
# Idempotent: packages already present are skipped, and apt-get update runs at most once.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config git
  clang libclang-rt-14-dev
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libepoxy-dev libegl-dev libgl-dev libegl1-mesa libgl1-mesa-dri libgles-dev
  libbox2d-dev
  libplist-dev libplist++-dev
  libcurl4-openssl-dev libssl-dev
  libcpp-httplib-dev nlohmann-json3-dev libpugixml-dev
  libcairo2-dev libstb-dev libdeflate-dev
  libvorbis-dev libogg-dev libmp3lame-dev
  libfreetype-dev
  fonts-comfortaa fonts-quicksand fonts-lato fonts-league-spartan fonts-dosis
  libgtest-dev libgmock-dev libbenchmark-dev
  openssl
)

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

missing=()
for p in "${PACKAGES[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [ "$status" = "install ok installed" ] || missing+=("$p")
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "install-deps: all ${#PACKAGES[@]} packages present"
  exit 0
fi

echo "install-deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
