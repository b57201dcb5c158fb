#!/usr/bin/env bash
# `make web`: the game built to WebAssembly into build/web/ (index.html, tidewatch.js, .wasm, .data
# with the assets, the manifest, the service worker and the icons). The C libraries come from the
# cache scripts/web-libs.sh fills; only what changed is rebuilt.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
# shellcheck source=scripts/web-env.sh
source scripts/web-env.sh
jobs=${JOBS:-$(nproc)}
prefix=$TIDEWATCH_WEB_LIBS
bash scripts/web-libs.sh build/web-deps

out=build/web
cmake_dir=build/web-cmake
export PKG_CONFIG_LIBDIR=$prefix/lib/pkgconfig:$prefix/share/pkgconfig
unset PKG_CONFIG_PATH
if [ ! -f "$cmake_dir/build.ninja" ]; then
  emcmake cmake -S . -B "$cmake_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_C_FLAGS="-fexceptions" -DCMAKE_CXX_FLAGS="-fexceptions -mtail-call" \
    -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" \
    -DTIDEWATCH_BUILD_TESTS=OFF -DTIDEWATCH_BUILD_BENCH=OFF \
    -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" >"$cmake_dir.configure.log" 2>&1 ||
    { tail -40 "$cmake_dir.configure.log" >&2; rm -f "$cmake_dir/build.ninja"; exit 1; }
fi
cmake --build "$cmake_dir" -j "$jobs" --target tidewatch

mkdir -p "$out"
for f in tidewatch.js tidewatch.wasm tidewatch.data; do
  cmp -s "$cmake_dir/$f" "$out/$f" || cp "$cmake_dir/$f" "$out/$f"
done
python3 scripts/web-page.py "$root/app/web" "$out"
echo "web: build/web is ready ($(du -sh "$out" | cut -f1)); 'make web-play' serves it"
