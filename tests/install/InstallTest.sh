#!/bin/sh
# Installs the build into a temporary prefix and builds the example consumers against the
# installed tree twice, with find_package(morvel) and with pkg-config, and runs them; checks
# that the README shows the same C++ example.
#   InstallTest.sh BUILD_DIR SOURCE_DIR
# MORVEL_CONSUMER_FLAGS: compiler and linker flags the consumers need (the sanitizers of a
# sanitizer build).
set -eu
build=$1
source=$2
flags=${MORVEL_CONSUMER_FLAGS:-}
example=$source/examples/consumer
model=$source/examples/robot.an8
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cmake --install "$build" --prefix "$work/prefix" >/dev/null
pcdir=$(dirname "$(find "$work/prefix" -name morvel.pc)")
libdir=$(dirname "$pcdir")

# The shared library carries its soname, and the programs are there.
readelf -d "$libdir/libmorvel.so" | grep -q 'SONAME.*libmorvel\.so\.1'
test -x "$work/prefix/bin/morvel"
"$work/prefix/bin/morvel" info "$model" >/dev/null

check() {
  "$1" "$model" | grep -q "$2" || { echo "$1 did not print '$2'" >&2; exit 1; }
}

echo "find_package(morvel)"
cmake -S "$example" -B "$work/cmake" -G Ninja -DCMAKE_PREFIX_PATH="$work/prefix" \
  -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_C_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="$flags" >/dev/null
cmake --build "$work/cmake" >/dev/null
check "$work/cmake/load_and_measure" "^bounds: "
check "$work/cmake/load_in_c" "^loaded "

echo "pkg-config"
export PKG_CONFIG_PATH="$pcdir"
# shellcheck disable=SC2046,SC2086
c++ -std=c++17 $flags "$example/LoadAndMeasure.cpp" $(pkg-config --cflags --libs morvel-api) -o "$work/api"
# shellcheck disable=SC2046,SC2086
cc $flags "$example/LoadInC.c" $(pkg-config --cflags --libs morvel) -Wl,-rpath,"$libdir" -o "$work/c"
check "$work/api" "^bounds: "
check "$work/c" "^loaded "

echo "README"
awk '/^## Using the library from C\+\+/ { section = 1 }
     section && /^```cpp$/ { inside = 1; next }
     inside && /^```$/ { exit }
     inside { print }' "$source/README.md" >"$work/readme.cpp"
diff -u "$example/LoadAndMeasure.cpp" "$work/readme.cpp"
