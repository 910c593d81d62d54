#!/bin/sh
# Runs the real viewer under Xvfb on a lit cube named on the command line: the cube must
# appear in the middle of the window, and a left-button drag must turn it.
# Usage: EndToEnd.sh path/to/morvelview. Exits 77 (skipped) when the X tools are missing.
set -eu

viewer=$1
for tool in xvfb-run xdotool import convert compare; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "skipped: $tool is not installed"
    exit 77
  fi
done

if [ -z "${MORVEL_INSIDE_XVFB:-}" ]; then
  MORVEL_INSIDE_XVFB=1 exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi

work=$(mktemp -d)
viewer_pid=
cleanup() {
  if [ -n "$viewer_pid" ]; then kill "$viewer_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT


if ! "$viewer" --help | grep -q "^Usage: morvelview"; then
  echo "FAIL: --help does not print the usage"
  exit 1
fi

# Starts the viewer with the given arguments and sets window to its window's id.
start_viewer() {
  "$viewer" "$@" 2>"$work/stderr" &
  viewer_pid=$!
  window=$(timeout 20 xdotool search --sync --name "morvel - Drag & Drop an an8 file on this Window !" | head -n 1)
  if [ -z "$window" ]; then
    echo "FAIL: the viewer's window did not appear"
    cat "$work/stderr"
    exit 1
  fi
}
stop_viewer() {
  kill "$viewer_pid"
  wait "$viewer_pid" || true
  viewer_pid=
}

# Mean brightness (0..1) of a 100 x 100 square of the window's image, centred at x, y.
brightness() {
  convert "$1" -crop "100x100+$(($2 - 50))+$(($3 - 50))" +repage -colorspace Gray -format "%[fx:mean]" info:
}
is_lit() { awk -v v="$1" 'BEGIN { exit !(v > 0.1) }'; }

# Without a file the window opens empty.
start_viewer
sleep 1
import -window "$window" "$work/empty.png"
stop_viewer
if [ "$(convert "$work/empty.png" -format "%[fx:maxima.intensity]" info:)" != "0" ]; then
  echo "FAIL: the window without a file is not empty"
  exit 1
fi

start_viewer "$(dirname "$0")/cube.an8"

# The first frame may take a moment; wait for the model rather than for a fixed time.
tries=0
while :; do
  import -window "$window" "$work/before.png"
  width=$(convert "$work/before.png" -format "%w" info:)
  height=$(convert "$work/before.png" -format "%h" info:)
  centre=$(brightness "$work/before.png" $((width / 2)) $((height / 2)))
  if is_lit "$centre"; then break; fi
  tries=$((tries + 1))
  if [ "$tries" -ge 50 ]; then
    echo "FAIL: nothing drawn near the centre of the ${width}x${height} window (brightness $centre)"
    cat "$work/stderr"
    exit 1
  fi
  sleep 0.2
done
corner=$(brightness "$work/before.png" 60 60)
if is_lit "$corner"; then
  echo "FAIL: the corner of the window is not background (brightness $corner)"
  exit 1
fi

# Turn the cube by 60 degrees about the screen's vertical axis.
xdotool mousemove --sync --window "$window" $((width / 2)) $((height / 2))
xdotool mousedown 1
for _ in 1 2 3 4 5 6; do xdotool mousemove_relative --sync 10 0; done
xdotool mouseup 1

tries=0
while :; do
  import -window "$window" "$work/after.png"
  changed=$(compare -metric AE "$work/before.png" "$work/after.png" null: 2>&1 || true)
  if [ "${changed%%.*}" -gt 1000 ] 2>/dev/null; then break; fi
  tries=$((tries + 1))
  if [ "$tries" -ge 50 ]; then
    echo "FAIL: a left drag did not change the picture ($changed pixels differ)"
    exit 1
  fi
  sleep 0.2
done

if ! kill -0 "$viewer_pid" 2>/dev/null; then
  echo "FAIL: the viewer ended on its own"
  exit 1
fi
if [ -s "$work/stderr" ]; then
  echo "FAIL: the viewer complained:"
  cat "$work/stderr"
  exit 1
fi
echo "ok: cube drawn (centre brightness $centre), drag changed $changed pixels"
