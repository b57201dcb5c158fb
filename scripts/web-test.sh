#!/usr/bin/env bash
# `make web-test`: the web build played in the system Chromium (headless, touch) through the npm
# package playwright-core, pinned in tests/web/package-lock.json and installed under build/.
#   --numbers   instead: the web build's figures (tests/web/numbers.js)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
node_dir=build/web-node
mkdir -p "$node_dir"
if ! cmp -s tests/web/package-lock.json "$node_dir/package-lock.json" || [ ! -d "$node_dir/node_modules/playwright-core" ]; then
  cp tests/web/package.json tests/web/package-lock.json "$node_dir/"
  (cd "$node_dir" && npm ci --no-audit --no-fund --loglevel=error)
fi
export NODE_PATH=$root/$node_dir/node_modules
if [ "${1:-}" = "--numbers" ]; then
  # The headless run in WebAssembly for Node, from the page's own build folder.
  (source scripts/web-env.sh && cmake --build build/web-cmake --target tidewatch_node >/dev/null)
  exec node tests/web/numbers.js
fi
exec node --test --test-concurrency=1 tests/web/
