#!/bin/sh
# Runs the real viewer under Xvfb: a corpus model is framed on the first picture and the
# title names it; a left drag turns it; space plays an animated file; a broken file's
# reason is written in the window; Escape ends the program.
# Usage: EndToEnd.sh path/to/morvelview CORPUS_DIR. Exits 77 (skipped) when the X tools
# are missing; the corpus part is skipped when CORPUS_DIR is absent.
set -eu

viewer=$1
corpus=${MORVEL_CORPUS:-$2}
here=$(cd "$(dirname "$0")" && pwd)
robot=$here/../../examples/robot.an8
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

fail() {
  echo "FAIL: $*"
  if [ -s "$work/stderr" ]; then echo "the viewer said:"; cat "$work/stderr"; fi
  exit 1
}

if ! "$viewer" --help | grep -q "^Usage: morvelview"; then fail "--help does not print the usage"; fi
if ! "$viewer" --help | grep -q "Escape, q"; then fail "--help does not list the keys"; fi

# Starts the viewer with the given arguments and sets window to the id of its window, found
# by its title (the first argument).
start_viewer() {
  title=$1
  shift
  "$viewer" "$@" 2>"$work/stderr" &
  viewer_pid=$!
  window=$(timeout 20 xdotool search --sync --name "^$title\$" | head -n 1) || true
  [ -n "$window" ] || fail "no window titled \"$title\" appeared"
}
stop_viewer() {
  kill "$viewer_pid"
  wait "$viewer_pid" 2>/dev/null || true
  viewer_pid=
}

# Takes a picture of the window into $work/$1.png and sets width and height.
picture() {
  import -window "$window" "$work/$1.png"
  width=$(convert "$work/$1.png" -format "%w" info:)
  height=$(convert "$work/$1.png" -format "%h" info:)
}
# The box "W H X Y" of what differs from the background above the status line (the bottom
# tenth of the window), or "0 0 ..." when nothing does.
model_box() {
  convert "$1" -gravity North -crop 100%x90%+0+0 +repage -fuzz 6% -trim -format "%w %h %X %Y" info: 2>/dev/null
}
# Waits for a picture (named $1) in which something is drawn; sets box to its model box.
wait_for_model() {
  tries=0
  while :; do
    picture "$1"
    box=$(model_box "$work/$1.png")
    set -- "$1" $box
    [ "$2" -gt 1 ] && [ "$2" -lt "$width" ] && break
    tries=$((tries + 1))
    [ "$tries" -lt 50 ] || fail "nothing drawn in the ${width}x${height} window"
    sleep 0.2
  done
}
differs() {  # pixels that differ between two pictures
  compare -metric AE "$1" "$2" null: 2>&1 || true
}

# Without a file the window shows only the background around the middle.
start_viewer "morvel - Drag & Drop an an8 file on this Window !"
sleep 1
picture empty
spread=$(convert "$work/empty.png" -gravity Center -crop 50%x50%+0+0 -format "%[fx:standard_deviation]" info:)
awk -v v="$spread" 'BEGIN { exit !(v < 0.001) }' || fail "the window without a file is not empty (spread $spread)"
stop_viewer

# A corpus model is framed on the first picture: it takes about two thirds of the window's
# height or width, centred, clear of the border; and the title names the file.
if [ -d "$corpus" ]; then
  model=$corpus/Cube_X2_Y3_Z5.an8
  start_viewer "morvel - Cube_X2_Y3_Z5.an8" "$model"
  wait_for_model framed
  set -- $box
  awk -v w="$1" -v h="$2" -v x="$3" -v y="$4" -v W="$width" -v H="$height" 'BEGIN {
        share = (w / W > h / H) ? w / W : h / H
        cx = (x + w / 2) / W; cy = (y + h / 2) / H
        exit !(share > 0.55 && share < 0.78 && cx > 0.45 && cx < 0.55 && cy > 0.42 && cy < 0.58 &&
               x > 0 && y > 0 && x + w < W && y + h < H * 0.9) }' ||
    fail "the model is not framed on the first picture: ${1}x${2} at $3,$4 in ${width}x${height}"
  echo "ok: framed, ${1}x${2} at $3,$4 in ${width}x${height}"

  # Turn it by 60 degrees about the screen's vertical axis.
  xdotool mousemove --sync --window "$window" $((width / 2)) $((height / 2))
  xdotool mousedown 1
  for _ in 1 2 3 4 5 6; do xdotool mousemove_relative --sync 10 0; done
  xdotool mouseup 1
  tries=0
  while :; do
    picture turned
    changed=$(differs "$work/framed.png" "$work/turned.png")
    [ "${changed%%.*}" -gt 1000 ] 2>/dev/null && break
    tries=$((tries + 1))
    [ "$tries" -lt 50 ] || fail "a left drag did not change the picture ($changed pixels differ)"
    sleep 0.2
  done
  [ -s "$work/stderr" ] && fail "the viewer complained"
  stop_viewer
else
  echo "skipped the corpus model: no corpus at $corpus"
fi

# Space plays the animated robot: its pictures change over time; Escape ends the program.
start_viewer "morvel - robot.an8" "$robot"
wait_for_model still
sleep 0.5
picture still_later
[ "$(differs "$work/still.png" "$work/still_later.png")" = 0 ] || fail "the picture moves before space is pressed"
xdotool key --window "$window" space
moved=0
previous=still
for i in 1 2 3 4 5 6; do
  sleep 0.3
  picture "playing$i"
  changed=$(differs "$work/$previous.png" "$work/playing$i.png")
  [ "${changed%%.*}" -gt 50 ] 2>/dev/null && moved=$((moved + 1))
  previous=playing$i
done
[ "$moved" -ge 4 ] || fail "while playing, only $moved of 6 pictures changed"
echo "ok: playing, $moved of 6 pictures changed"
# Typed into the focused window: the press closes it, so the release must not name it.
xdotool windowfocus --sync "$window"
xdotool key Escape
tries=0
while kill -0 "$viewer_pid" 2>/dev/null; do
  tries=$((tries + 1))
  [ "$tries" -lt 50 ] || fail "Escape did not end the viewer"
  sleep 0.1
done
status=0
wait "$viewer_pid" || status=$?
viewer_pid=
[ "$status" -eq 0 ] || fail "the viewer ended with status $status after Escape"
echo "ok: Escape ended the viewer"

# A broken file: its reason is written in the window (red text) and on stderr.
printf 'header { version { "1.00" } }\nobject { "a"\n  bogus { 1 }\n}\n' >"$work/broken.an8"
start_viewer "morvel - broken.an8" "$work/broken.an8"
tries=0
while :; do
  picture broken
  red=$(convert "$work/broken.png" -fx "(r > g + 0.35 && r > b + 0.35) ? 1 : 0" -format "%[fx:mean * w * h]" info:)
  [ "${red%%.*}" -gt 100 ] && break
  tries=$((tries + 1))
  [ "$tries" -lt 50 ] || fail "the reason is not written in the window ($red red pixels)"
  sleep 0.2
done
grep -q "broken.an8: line 3, column " "$work/stderr" || fail "stderr does not give the reason's line and column"
kill -0 "$viewer_pid" 2>/dev/null || fail "the viewer ended after the broken file"
stop_viewer
echo "ok: the broken file's reason is in the window ($red red pixels) and on stderr"
