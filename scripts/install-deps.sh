#!/usr/bin/env bash
# Installs with apt-get (and npm, for the glTF validator the tests run) what this project
# needs and the machine lacks; does nothing when everything is there.
#   scripts/install-deps.sh         everything: build, tests, fuzzing, benchmarks
#   scripts/install-deps.sh view    only what building and running the viewer needs
#   scripts/install-deps.sh peers   only the loaders the benchmark compares with (scripts/bench.sh)
set -euo pipefail

if [ "${1:-all}" = peers ]; then
  packages=(libtinyobjloader-dev libassimp-dev)
else
  packages=(
    cmake g++ ninja-build pkg-config
    libgl-dev libegl-dev libgl1-mesa-dri libegl-mesa0 libglx-mesa0
    libglfw3-dev libstb-dev nlohmann-json3-dev libtinygltf-dev
  )
  if [ "${1:-all}" != view ]; then
    packages+=(
      libgtest-dev libbenchmark-dev
      xvfb xauth xdotool imagemagick x11-apps desktop-file-utils shared-mime-info
      clang libclang-rt-14-dev
    )
    # Node may come from elsewhere than Debian: only its absence asks for the packages.
    command -v npm >/dev/null || packages+=(nodejs npm)
  fi
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
# The Khronos glTF-Validator, which the export tests run, comes from npm.
validator_missing() {
  [ "${1:-all}" != view ] && [ "${1:-all}" != peers ] && ! [ -d "$(npm root -g 2>/dev/null)/gltf-validator" ]
}
[ ${#missing[@]} -eq 0 ] && ! validator_missing "${1:-all}" && exit 0

sudo=""
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || { echo "Missing packages (${missing[*]:-gltf-validator}) and not root: install them first." >&2; exit 1; }
  sudo=sudo
fi
if [ ${#missing[@]} -ne 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -qq
  $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
if validator_missing "${1:-all}"; then
  echo "Installing: gltf-validator (npm)"
  $sudo npm install -g --silent gltf-validator >/dev/null
fi
