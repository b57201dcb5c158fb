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
c_flags=$TIDEWATCH_WEB_EXCEPTIONS
cxx_flags="$TIDEWATCH_WEB_EXCEPTIONS -mtail-call"
release_flags="-O2 -DNDEBUG"
# Configured afresh when the flags change (a build with other exception handling is not mixed in).
configured="c: $c_flags; c++: $cxx_flags; release: $release_flags"
if [ ! -f "$cmake_dir/build.ninja" ] || [ "$(cat "$cmake_dir/flags" 2>/dev/null)" != "$configured" ]; then
  rm -rf "$cmake_dir"
  emcmake cmake -S . -B "$cmake_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_C_FLAGS="$c_flags" -DCMAKE_CXX_FLAGS="$cxx_flags" -DCMAKE_CXX_FLAGS_RELEASE="$release_flags" \
    -DTIDEWATCH_WEB_EXCEPTIONS="$TIDEWATCH_WEB_EXCEPTIONS" \
    -DTIDEWATCH_BUILD_TESTS=OFF -DTIDEWATCH_BUILD_BENCH=OFF \
    -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" >"$cmake_dir.configure.log" 2>&1 ||
    { tail -40 "$cmake_dir.configure.log" >&2; rm -f "$cmake_dir/build.ninja"; exit 1; }
  echo "$configured" >"$cmake_dir/flags"
fi
cmake --build "$cmake_dir" -j "$jobs" --target tidewatch

mkdir -p "$out"
for f in tidewatch.js tidewatch.wasm tidewatch.data; do
  cmp -s "$cmake_dir/$f" "$out/$f" || cp "$cmake_dir/$f" "$out/$f"
done
python3 scripts/web-page.py "$root/app/web" "$out"
echo "web: build/web is ready ($(du -sh "$out" | cut -f1)); 'make web-play' serves it"
