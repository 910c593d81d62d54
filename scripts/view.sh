#!/bin/sh
# Builds morvelview and shows an .an8 file in it.
#   scripts/view.sh [FILE.an8]    (without a file: examples/robot.an8)
# Installs what the build lacks with apt-get and builds into build/view.
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
file=${1:-$root/examples/robot.an8}

"$root/scripts/install-deps.sh" view
cmake -S "$root" -B "$root/build/view" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMORVEL_TESTS=OFF >/dev/null
cmake --build "$root/build/view" --target morvelview

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "view.sh: morvelview is built (build/view/morvelview) but there is no display to open its window on: run this in a desktop session, or under xvfb-run." >&2
  exit 1
fi
exec "$root/build/view/morvelview" "$file"
