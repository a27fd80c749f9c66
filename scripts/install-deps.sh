#!/usr/bin/env bash
# Installs the Debian packages the build needs, only when one is missing.
set -euo pipefail
PACKAGES=(
  build-essential cmake ninja-build pkg-config clang clang-format libclang-rt-14-dev
  zlib1g-dev libssl-dev libcurl4-openssl-dev libbullet-dev libglm-dev libcpp-httplib-dev libpng-dev libjpeg62-turbo-dev libsqlite3-dev
  googletest libgtest-dev libgmock-dev libbenchmark-dev rapidjson-dev nlohmann-json3-dev
  libsdl2-dev libepoxy-dev libfreetype-dev fonts-dejavu-core libgl1-mesa-dri xvfb xauth
)
missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  echo "installing: ${missing[*]}"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${missing[@]}"
fi
