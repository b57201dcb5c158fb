#!/usr/bin/env bash
# The first five minutes after the tutorial, as a new player plays them: the novice autopilot on
# 16 seeds, each from an empty data folder, all at once. A seed passes when, five minutes after
# the tutorial's end, the safety score is at least where it was, at most 2 swimmers lie drowned and
# at least 3 sites were built in between. The check passes with at least 14 of the 16.
# Usage: scripts/novice-check.sh [BINARY]   (SEEDS=16 NEED=14 STYLE=novice to change the run)
set -euo pipefail
bin=${1:-build/release/tidewatch}
seeds=${SEEDS:-16}
need=${NEED:-14}
style=${STYLE:-novice}
# The tutorial takes about half a minute; the window is the five minutes after it.
seconds=${SECONDS_PER_RUN:-480}
[ -x "$bin" ] || { echo "no game binary at $bin (make build-release)" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for seed in $(seq 1 "$seeds"); do
  mkdir -p "$work/$seed"
  "$bin" --headless --autopilot "$style" --seconds "$seconds" --seed "$seed" --data-dir "$work/$seed/data" \
    --summary-json "$work/$seed/summary.json" >"$work/$seed/out.txt" 2>&1 &
done
wait
python3 - "$work" "$seeds" "$need" <<'PY'
import json, sys
work, seeds, need = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
print(f"{'seed':>4} {'tutorial s':>10} {'safety':>11} {'drowned':>7} {'sites':>5}  result")
passed = 0
for seed in range(1, seeds + 1):
    try:
        s = json.load(open(f"{work}/{seed}/summary.json"))
    except (OSError, ValueError):
        print(f"{seed:>4}  no summary (see the run's output)")
        continue
    a, b = s["safety_at_tutorial_end"], s["safety_5_min_later"]
    drowned, sites = s["drowned_5_min_later"], s["sites_built_in_5_min"]
    done = sites >= 0
    ok = done and b >= a and drowned <= 2 and sites >= 3
    passed += ok
    why = [] if ok else (["window not over"] if not done else
                         (["safety fell"] if b < a else []) + (["drowned > 2"] if drowned > 2 else []) +
                         (["sites < 3"] if sites < 3 else []))
    print(f"{seed:>4} {s['tutorial_seconds']:>10.1f} {a:>5} -> {b:<4} {drowned:>7} {sites:>5}  "
          + ("pass" if ok else "FAIL: " + ", ".join(why)))
print(f"{passed} of {seeds} seeds pass (at least {need} needed)")
sys.exit(0 if passed >= need else 1)
PY
