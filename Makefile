# The front door. `make play` and `make test` are all a new player or developer needs.
JOBS ?= $(shell nproc)
PLAY_SECONDS ?= 120
SEED ?= 1
ARGS ?=

FUZZ_SECONDS ?= 60

.PHONY: deps play test asan fuzz bench autopilot-check novice-check screenshots build-dev build-release \
  build-asan build-fuzz clean web web-deps web-play web-test web-numbers

deps:
	@bash scripts/install-deps.sh

build-release: deps
	@cmake --preset release >/dev/null
	@cmake --build --preset release -j $(JOBS) --target tidewatch

build-dev: deps
	@cmake --preset dev >/dev/null
	@cmake --build --preset dev -j $(JOBS)

build-asan: deps
	@cmake --preset asan >/dev/null
	@cmake --build --preset asan -j $(JOBS)

# A window when there is a display; otherwise the headless host with the autopilot and a summary.
play: build-release
	@if [ -n "$$DISPLAY$$WAYLAND_DISPLAY" ]; then \
	  ./build/release/tidewatch $(ARGS); \
	else \
	  echo "No display found: running headless with the autopilot for $(PLAY_SECONDS) s of game time."; \
	  ./build/release/tidewatch --headless --autopilot --seconds $(PLAY_SECONDS) --seed $(SEED) $(ARGS); \
	fi

test: build-dev
	@ctest --test-dir build/dev -j $(JOBS) --output-on-failure --timeout 600

# The autopilot must never stop playing: AUTOPILOT_SEEDS seeds of 2400 s each from empty data
# folders, on the release build, JOBS at a time; every zone opens and no stretch without a rescue,
# a coin or a payment is longer than 120 s.
AUTOPILOT_SEEDS ?= 24
autopilot-check: build-release
	@SEEDS=$(AUTOPILOT_SEEDS) JOBS=$(JOBS) bash scripts/autopilot-check.sh

asan: build-asan
	@ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ctest --test-dir build/asan -j $(JOBS) --output-on-failure --timeout 900

# libFuzzer targets (clang, installed here only): each runs FUZZ_SECONDS seconds; inputs that crash
# or hang are kept in tests/fuzz-corpus/ and replayed by `make test`.
build-fuzz:
	@bash scripts/install-deps.sh --fuzz
	@cmake --preset fuzz >/dev/null
	@cmake --build --preset fuzz -j $(JOBS) --target fuzz_all

fuzz: build-fuzz
	@FUZZ_SECONDS=$(FUZZ_SECONDS) bash scripts/run-fuzz.sh

# A new player's first five minutes after the tutorial: the novice autopilot on 16 seeds at once,
# one row a seed and the number that pass.
novice-check: build-release
	@bash scripts/novice-check.sh build/release/tidewatch

# The benchmarks, then the disk calls of a long headless run (scripts/disk-calls.sh).
bench:
	@bash scripts/install-deps.sh --bench
	@cmake --preset release >/dev/null
	@cmake --build --preset release -j $(JOBS)
	@for b in build/release/bench/*_bench; do echo "== $$b"; "$$b" --benchmark_min_time=0.2; done
	@echo "== scripts/disk-calls.sh"; bash scripts/disk-calls.sh build/release/tidewatch

# The README's picture, drawn by the game itself: an autopilot run from an empty folder gets past
# the tutorial and builds the first sites, then a window run on that folder draws a rescue (under
# xvfb-run when there is no display). Look at the picture before committing it.
SCREENSHOT ?= docs/screenshot.png
screenshots: build-release
	@rm -rf build/screenshots && mkdir -p build/screenshots
	@./build/release/tidewatch --headless --autopilot --seconds 240 --seed 3 --data-dir build/screenshots/data \
	  > build/screenshots/setup.log
	@if [ -n "$$DISPLAY$$WAYLAND_DISPLAY" ]; then run=; else run="xvfb-run -a"; fi; \
	  $$run ./build/release/tidewatch --screenshot $(SCREENSHOT) --frames 600 --autopilot --drown-test --seed 3 \
	    --data-dir build/screenshots/data
	@echo "$(SCREENSHOT): $$(wc -c < $(SCREENSHOT)) bytes"

# The web build (WebAssembly, Emscripten from Debian) into build/web/. The C libraries are built
# once from their Debian source packages into a cache outside the tree that later builds reuse.
WEB_PORT ?= 8080
web-deps:
	@bash scripts/install-deps.sh --web

web: web-deps
	@JOBS=$(JOBS) bash scripts/web-build.sh

# Serves build/web on this machine; `make web-play LAN=1` on the local network over HTTPS (a
# certificate made on the spot) so a phone on the same Wi-Fi can play, install and start offline.
web-play: web
	@python3 scripts/web-serve.py --dir build/web --port $(WEB_PORT) $(if $(LAN),--lan)

# The page played in headless Chromium with touch (playwright-core, the system Chromium).
web-test: web
	@bash scripts/web-test.sh

# The web build's figures: download size, start time, update times against native, a throttled CPU.
web-numbers: web build-release
	@bash scripts/web-test.sh --numbers

clean:
	@rm -rf build
