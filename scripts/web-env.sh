# Sourced by the web build's scripts: where the web libraries are cached and what Debian's
# Emscripten needs from its surroundings.
# The cache is outside the work tree so every clone (and CI's fresh one) reuses it; it is keyed by
# the compiler's version, so a new Emscripten builds its own.
_tw_emcc=$(emcc -dumpversion 2>/dev/null || echo unknown)
export TIDEWATCH_WEB_LIBS=${TIDEWATCH_WEB_LIBS:-${XDG_CACHE_HOME:-$HOME/.cache}/tidewatch/web-libs-emcc-$_tw_emcc}
# Debian's Emscripten runs its JavaScript tools with Debian's node modules (acorn), which a node
# from elsewhere does not look for on its own.
export NODE_PATH=${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs
unset _tw_emcc
# How C++ exceptions unwind in the web build: WebAssembly's own instructions, not JavaScript calls
# around every call that may throw. The game, the C++ libraries of the cache and Emscripten's libc++
# (Debian ships its "-except" variant) must all agree.
export TIDEWATCH_WEB_EXCEPTIONS=-fwasm-exceptions
