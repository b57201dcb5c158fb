#!/usr/bin/env bash
# Builds the C libraries the game links for the web (WebAssembly, Emscripten) from their Debian
# source packages, once, into a cache folder that later builds (and other clones) reuse.
#   scripts/web-libs.sh BUILD_DIR     prints nothing but progress; the prefix is $TIDEWATCH_WEB_LIBS
# The sources come through an apt configuration of the build's own (BUILD_DIR/apt): the deb-src
# twins of the machine's Debian entries. The machine's apt sources are left as they are.
# Emscripten's own ports (-sUSE_SDL=2 and friends) download from the net and are never used.
set -euo pipefail

build_dir=$(realpath -m "${1:-build/web-deps}")
root=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=scripts/web-env.sh
source "$root/scripts/web-env.sh"
prefix=$TIDEWATCH_WEB_LIBS
jobs=${JOBS:-$(nproc)}

# Bump when a library's recipe below changes: the cache is rebuilt from scratch.
recipe=1

mkdir -p "$prefix" "$build_dir"
stamp_of() { echo "$prefix/.built-$1"; }

# --- the build's own apt: deb-src entries beside the machine's deb entries -------------------
apt_dir=$build_dir/apt
apt_conf=$apt_dir/apt.conf
setup_apt() {
  [ -f "$apt_conf" ] && [ -d "$apt_dir/lists/partial" ] && [ -n "$(ls "$apt_dir/lists" 2>/dev/null | grep -v partial)" ] && return
  mkdir -p "$apt_dir"/{lists/partial,archives/partial,etc/sources.list.d,etc/preferences.d}
  : >"$apt_dir/etc/sources.list"
  # One-line entries: "deb ..." becomes "deb-src ..."; deb822 stanzas get "Types: deb-src".
  # Only Debian's own entries: a third-party archive may have no sources to give.
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] || continue
    grep -E '^[[:space:]]*deb[[:space:]]' "$f" | grep -i debian | sed -E 's/^[[:space:]]*deb[[:space:]]/deb-src /' \
      >>"$apt_dir/etc/sources.list" || true
  done
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    awk 'BEGIN{RS=""; ORS="\n\n"} /URIs:[^\n]*[Dd]ebian/ { gsub(/Types:[^\n]*/, "Types: deb-src"); print }' "$f" \
      >"$apt_dir/etc/sources.list.d/$(basename "$f")"
  done
  cat >"$apt_conf" <<EOF
Dir::State "$apt_dir";
Dir::State::Lists "$apt_dir/lists";
Dir::State::status "/var/lib/dpkg/status";
Dir::Cache "$apt_dir";
Dir::Cache::Archives "$apt_dir/archives";
Dir::Etc::SourceList "$apt_dir/etc/sources.list";
Dir::Etc::SourceParts "$apt_dir/etc/sources.list.d";
Dir::Etc::Preferences "$apt_dir/etc/preferences";
Dir::Etc::PreferencesParts "$apt_dir/etc/preferences.d";
APT::Sandbox::User "root";
EOF
  echo "web libs: reading the Debian source lists" >&2
  APT_CONFIG=$apt_conf apt-get update -qq
}

# Unpacks the Debian source package $1 under BUILD_DIR/src and prints its folder.
fetch_source() {
  local pkg=$1 dir=$build_dir/src/$1
  if [ ! -f "$dir/.unpacked" ]; then
    setup_apt
    rm -rf "$dir" && mkdir -p "$dir"
    (cd "$dir" && APT_CONFIG=$apt_conf apt-get source -qq "$pkg" >apt-source.log 2>&1) || {
      cat "$dir/apt-source.log" >&2
      echo "web libs: apt-get source $pkg failed" >&2
      exit 1
    }
    touch "$dir/.unpacked"
  fi
  find "$dir" -mindepth 1 -maxdepth 1 -type d | head -n 1
}

cmake_lib() {
  local name=$1 src=$2
  shift 2
  local out=$build_dir/build/$name
  rm -rf "$out"
  emcmake cmake -S "$src" -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF \
    -DCMAKE_POLICY_DEFAULT_CMP0074=NEW -DCMAKE_CXX_FLAGS="$TIDEWATCH_WEB_EXCEPTIONS" "$@" >"$build_dir/$name.configure.log" 2>&1 ||
    { tail -40 "$build_dir/$name.configure.log" >&2; exit 1; }
  cmake --build "$out" -j "$jobs" >"$build_dir/$name.build.log" 2>&1 || { tail -40 "$build_dir/$name.build.log" >&2; exit 1; }
  cmake --install "$out" >>"$build_dir/$name.build.log" 2>&1
}

# One library: skipped when its stamp names the same source version and recipe. A C++ library's
# stamp names the exception mode as well: built with another, it is built again, never mixed.
lib() {
  local name=$1 pkg=$2 lang=${3:-c}
  local want="$pkg recipe $recipe emcc $(emcc -dumpversion)"
  if [ "$lang" = c++ ]; then want+=" exceptions $TIDEWATCH_WEB_EXCEPTIONS"; fi
  if [ -f "$(stamp_of "$name")" ] && [ "$(cat "$(stamp_of "$name")")" = "$want" ]; then return; fi
  echo "web libs: building $name from Debian's $pkg source (once; cached in $prefix)"
  local src
  src=$(fetch_source "$pkg")
  "build_$name" "$src"
  echo "$want" >"$(stamp_of "$name")"
}

build_zlib() {
  # Debian's tarball drops the Windows files its CMake list names: zlib's own configure instead.
  (cd "$1" && CHOST=wasm32 emconfigure ./configure --static --prefix="$prefix" &&
    emmake make -j "$jobs" libz.a && emmake make install) >"$build_dir/zlib.build.log" 2>&1 ||
    { tail -40 "$build_dir/zlib.build.log" >&2; exit 1; }
}
build_png() {
  cmake_lib png "$1" -DPNG_SHARED=OFF -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF -DPNG_TOOLS=OFF \
    -DZLIB_ROOT="$prefix" -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include" -DM_LIBRARY=
}
build_freetype() {
  # With the zlib built above: FreeType's own copy would clash with it at the link.
  cmake_lib freetype "$1" -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_BROTLI=ON \
    -DFT_DISABLE_PNG=ON -DFT_REQUIRE_ZLIB=ON -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include"
}
build_sdl2() {
  cmake_lib sdl2 "$1" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL2_DISABLE_SDL2MAIN=ON
}
build_sdl2_ttf() {
  cmake_lib sdl2_ttf "$1" -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_SAMPLES=OFF \
    -DSDL2_DIR="$prefix/lib/cmake/SDL2" -Dfreetype_DIR="$prefix/lib/cmake/freetype"
}
build_sdl2_image() {
  # PNG through libpng (loading and IMG_SavePNG); SVG through the library's own rasteriser.
  cmake_lib sdl2_image "$1" -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_BACKEND_STB=OFF -DSDL2IMAGE_SAMPLES=OFF \
    -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_SVG=ON -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JPG=OFF \
    -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_BMP=ON -DSDL2IMAGE_GIF=OFF \
    -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_TGA=OFF \
    -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF -DSDL2_DIR="$prefix/lib/cmake/SDL2" \
    -DPNG_PNG_INCLUDE_DIR="$prefix/include" -DPNG_LIBRARY="$prefix/lib/libpng16.a" \
    -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include"
}
build_sdl2_mixer() {
  # No codecs: every clip is synthesised at start.
  cmake_lib sdl2_mixer "$1" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
    -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_MP3=OFF \
    -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVE=ON -DSDL2_DIR="$prefix/lib/cmake/SDL2"
}
build_recast() {
  cmake_lib recast "$1" -DRECASTNAVIGATION_DEMO=OFF -DRECASTNAVIGATION_TESTS=OFF -DRECASTNAVIGATION_EXAMPLES=OFF
}
build_sqlite() {
  # Debian's source is the full tree: its amalgamation is made with the host's compiler and tclsh,
  # then compiled for the web alone.
  local src=$1 out=$build_dir/build/sqlite
  if [ ! -f "$out/sqlite3.c" ]; then
    rm -rf "$out" && mkdir -p "$out"
    (cd "$out" && "$src/configure" --disable-tcl >"$build_dir/sqlite.configure.log" 2>&1 &&
      make sqlite3.c >"$build_dir/sqlite.build.log" 2>&1) || { tail -40 "$build_dir/sqlite.build.log" >&2; exit 1; }
  fi
  emcc -O2 -c "$out/sqlite3.c" -o "$out/sqlite3.o" -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_THREADSAFE=0 \
    -DSQLITE_OMIT_DEPRECATED -DSQLITE_DEFAULT_MEMSTATUS=0
  mkdir -p "$prefix/lib" "$prefix/include"
  rm -f "$prefix/lib/libsqlite3.a"
  emar rcs "$prefix/lib/libsqlite3.a" "$out/sqlite3.o"
  cp "$out/sqlite3.h" "$out/sqlite3ext.h" "$prefix/include/"
}
build_fmt() { cmake_lib fmt "$1" -DFMT_TEST=OFF -DFMT_DOC=OFF -DFMT_INSTALL=ON; }

# The header-only libraries come from their Debian packages' headers, copied beside the others so
# the web build sees no host include folder.
headers() {
  [ -f "$(stamp_of headers)" ] && return
  mkdir -p "$prefix/include" "$prefix/share/cmake"
  rm -rf "$prefix/include/nlohmann" "$prefix/include/CLI" "$prefix/share/cmake/nlohmann_json" "$prefix/share/cmake/CLI11"
  cp -a /usr/include/nlohmann /usr/include/CLI "$prefix/include/"
  cp -a /usr/share/cmake/nlohmann_json /usr/share/cmake/CLI11 "$prefix/share/cmake/"
  touch "$(stamp_of headers)"
}

# pkg-config files for the SDL2 add-ons, whose CMake builds install none for a static web build.
pc_files() {
  local pc=$prefix/lib/pkgconfig name version libs
  mkdir -p "$pc"
  while read -r name version libs; do
    printf '%s\n' "prefix=$prefix" 'libdir=${prefix}/lib' 'includedir=${prefix}/include' "Name: $name" \
      "Description: $name built for the web" "Version: $version" "Requires: sdl2" "Libs: -L\${libdir} $libs" \
      'Cflags: -I${includedir}/SDL2' >"$pc/$name.pc"
  done <<EOF
SDL2_ttf 2 -lSDL2_ttf -lfreetype
SDL2_image 2 -lSDL2_image -lpng16 -lz
SDL2_mixer 2 -lSDL2_mixer
EOF
}

headers
lib zlib zlib
lib png libpng1.6
lib freetype freetype
lib sdl2 libsdl2
lib sdl2_ttf libsdl2-ttf
lib sdl2_image libsdl2-image
lib sdl2_mixer libsdl2-mixer
lib recast recastnavigation c++
lib sqlite sqlite3
lib fmt fmtlib c++
pc_files
