#!/usr/bin/env bash
# Installs the Debian packages Tidewatch needs, only those that are missing.
# Works as root or as a user with sudo; runs apt-get update once, only when something is missing.
#   --fuzz   also what `make fuzz` needs (clang with libFuzzer); `make test` does not need it.
#   --bench  also what `make bench` needs beyond the build (strace, to count disk calls).
#   --web    also what `make web`, `make web-play` and `make web-test` need: Debian's Emscripten,
#            the tools that unpack and build the libraries' Debian source packages, Chromium and
#            openssl; then the web libraries themselves, built once into their cache.
set -euo pipefail

fuzz=0
bench=0
web=0
for arg in "$@"; do
  case "$arg" in
    --fuzz) fuzz=1 ;;
    --bench) bench=1 ;;
    --web) web=1 ;;
    *) echo "usage: $0 [--fuzz] [--bench] [--web]" >&2; exit 2 ;;
  esac
done

packages=(
  build-essential cmake ninja-build pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  librecast-dev
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libsdl2-image-dev
  nlohmann-json3-dev libsqlite3-dev libfmt-dev libcli11-dev
  fonts-dejavu-core xvfb xauth
)
if [ "$fuzz" -eq 1 ]; then
  packages+=(clang libclang-rt-14-dev)
fi
if [ "$bench" -eq 1 ]; then
  packages+=(strace)
fi
if [ "$web" -eq 1 ]; then
  packages+=(emscripten dpkg-dev tcl python3 openssl chromium fonts-dejavu-core)
  # A node from elsewhere (with its own npm) is fine; Debian's otherwise.
  command -v node >/dev/null 2>&1 || packages+=(nodejs)
  command -v npm >/dev/null 2>&1 || packages+=(npm)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

web_libs() {
  if [ "$web" -eq 1 ]; then
    bash "$(dirname "$0")/web-libs.sh" "$(dirname "$0")/../build/web-deps"
  fi
}

if [ ${#missing[@]} -eq 0 ]; then
  web_libs
  exit 0
fi

echo "Installing missing packages: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  sudo=()
elif command -v sudo >/dev/null 2>&1; then
  sudo=(sudo)
else
  echo "error: need root or sudo to install: ${missing[*]}" >&2
  exit 1
fi

export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
web_libs
