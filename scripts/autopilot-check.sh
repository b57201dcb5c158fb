#!/usr/bin/env bash
# The autopilot must never stop playing: it plays SEEDS seeds for RUN_SECONDS of game time each,
# every one from an empty data folder, JOBS at a time, and prints per seed the rescues, the sites
# built, the zones open and the longest stretch of game time with no rescue, no coin and no
# payment. It fails when a seed leaves a zone closed or has a stretch longer than MAX_IDLE seconds.
set -euo pipefail
cd "$(dirname "$0")/.."

BIN=${BIN:-build/release/tidewatch}
SEEDS=${SEEDS:-24}
RUN_SECONDS=${RUN_SECONDS:-2400}
MAX_IDLE=${MAX_IDLE:-120}
JOBS=${JOBS:-$(nproc)}

if [[ ! -x "$BIN" ]]; then
  echo "autopilot-check: $BIN is not built (make build-release)" >&2
  exit 2
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

run_seed() {
  local seed=$1
  mkdir -p "$work/data-$seed"
  if ! "$BIN" --headless --autopilot --seconds "$RUN_SECONDS" --seed "$seed" --data-dir "$work/data-$seed" \
      --summary-json "$work/$seed.json" >"$work/$seed.log" 2>&1; then
    echo "autopilot-check: seed $seed: the run failed (log below)" >&2
    tail -20 "$work/$seed.log" >&2
  fi
}
export -f run_seed
export BIN RUN_SECONDS work
seq 1 "$SEEDS" | xargs -P "$JOBS" -I{} bash -c 'run_seed {}'

# One number of the summary's flat JSON object.
field() { grep -o "\"$2\":[-0-9.]*" "$1" | head -1 | cut -d: -f2; }

failed=0
printf '%6s %8s %6s %6s %14s\n' seed rescues sites zones longest_idle_s
for seed in $(seq 1 "$SEEDS"); do
  json="$work/$seed.json"
  if [[ ! -s "$json" ]]; then
    printf '%6s  no summary\n' "$seed"
    failed=1
    continue
  fi
  saved=$(field "$json" saved)
  sites=$(field "$json" sites_built)
  zones=$(field "$json" zones_open)
  total=$(field "$json" zones_total)
  idle=$(field "$json" longest_idle_seconds)
  verdict=""
  if ((zones < total)); then verdict+=" zones left closed"; fi
  if awk -v a="$idle" -v b="$MAX_IDLE" 'BEGIN { exit !(a > b) }'; then verdict+=" stalled"; fi
  [[ -n "$verdict" ]] && failed=1
  printf '%6s %8s %6s %3s/%-2s %14s%s\n' "$seed" "$saved" "$sites" "$zones" "$total" "$idle" "$verdict"
done
if ((failed)); then
  echo "autopilot-check: FAILED (every seed must open every zone, with no stretch above ${MAX_IDLE} s)" >&2
  exit 1
fi
echo "autopilot-check: $SEEDS seeds of ${RUN_SECONDS} s: every zone open, no stretch above ${MAX_IDLE} s"
