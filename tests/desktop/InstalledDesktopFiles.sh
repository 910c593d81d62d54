#!/bin/sh
# Installs the build into a scratch prefix and checks the desktop files there: the .desktop
# entry is valid and names the .an8 type, the MIME package defines that type for *.an8, and
# the thumbnailer's command line, run as a file manager runs it (no display), writes a
# preview of the asked size.
# Usage: InstalledDesktopFiles.sh BUILD_DIR MODEL.an8 [FALLBACK.an8]: the fallback stands in
# for a model that is not there (the corpus is optional). Exits 77 (skipped) without the tools.
set -eu

build=$1
model=$2
[ -e "$model" ] || model=${3:-$model}
for tool in desktop-file-validate update-mime-database identify; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "skipped: $tool is not installed"
    exit 77
  fi
done

prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
fail() {
  echo "FAIL: $*"
  exit 1
}

cmake --install "$build" --prefix "$prefix" >/dev/null
share=$prefix/share
desktop=$share/applications/morvelview.desktop
mime=$share/mime/packages/morvel.xml
thumbnailer=$share/thumbnailers/morvel.thumbnailer
for f in "$desktop" "$mime" "$thumbnailer" "$prefix/bin/morvel" "$prefix/bin/morvelview"; do
  [ -e "$f" ] || fail "cmake --install did not install $f"
done

desktop-file-validate "$desktop" || fail "desktop-file-validate rejects $desktop"
grep -qx "MimeType=model/x-anim8or;" "$desktop" || fail "the .desktop entry does not open model/x-anim8or"
grep -qx "MimeType=model/x-anim8or;" "$thumbnailer" || fail "the thumbnailer is not for model/x-anim8or"

# The MIME package, compiled as the desktop compiles it, maps *.an8 to the type.
mkdir -p "$prefix/mimedb/packages"
cp "$mime" "$prefix/mimedb/packages/"
update-mime-database "$prefix/mimedb" 2>/dev/null
grep -q "model/x-anim8or:\*\.an8" "$prefix/mimedb/globs2" || fail "the MIME package does not map *.an8"

# The thumbnailer's Exec line with its field codes filled in: %s the size, %i the input
# path, %u its URI, %o the output path, %% a percent sign.
exec_line=$(sed -n 's/^Exec=//p' "$thumbnailer")
[ -n "$exec_line" ] || fail "the thumbnailer has no Exec line"
try_exec=$(sed -n 's/^TryExec=//p' "$thumbnailer")
out=$prefix/preview.png
command=$(printf '%s\n' "$exec_line" | sed -e "s|%s|128|g" -e "s|%i|'$model'|g" -e "s|%u|'file://$model'|g" \
  -e "s|%o|'$out'|g" -e "s|%%|%|g")
PATH=$prefix/bin:$PATH
command -v "$try_exec" >/dev/null || fail "TryExec=$try_exec is not found among the installed programs"
env -u DISPLAY -u WAYLAND_DISPLAY sh -c "$command" || fail "the thumbnailer's command failed: $command"
[ -s "$out" ] || fail "the thumbnailer wrote no picture"
size=$(identify -format "%m %w %h" "$out")
[ "$size" = "PNG 128 128" ] || fail "the preview is '$size', not a 128 x 128 PNG"
echo "ok: desktop files valid; thumbnailer wrote a 128 x 128 PNG of $(basename "$model")"
