#!/usr/bin/env bash
# The disk calls of a headless autopilot run, counted with strace: a short run and a long one from
# fresh data folders, and what the long one makes more. A flush is an fsync or fdatasync call.
# Goals: the long run makes at most 10 flushes and 50 openat more than the short one, and no flush
# at all between two of its frames (the run prints a fingerprint line every few frames; a flush
# between the first and the last of them is one made in play, not at start, pause or quit).
#   usage: scripts/disk-calls.sh [BINARY] [LONG_SECONDS]   (default build/release/tidewatch, 600)
set -uo pipefail

binary=${1:-build/release/tidewatch}
long=${2:-600}
short=1
max_flushes=10
max_opens=50

if ! command -v strace >/dev/null 2>&1; then
  echo "disk calls: strace is not installed (scripts/install-deps.sh --bench installs it)" >&2
  exit 1
fi
if [ ! -x "$binary" ]; then
  echo "disk calls: no game at $binary (make build-release)" >&2
  exit 1
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Traces one run; prints "<flushes> <openat> <flushes between frames>".
trace() {
  local seconds=$1 out="$work/trace-$1.txt" data="$work/data-$1"
  mkdir -p "$data"
  strace -f -qq -o "$out" -e trace=fsync,fdatasync,openat,write \
    stdbuf -oL "$binary" --headless --autopilot --seconds "$seconds" --seed 1 --data-dir "$data" --hash-every 30 \
    >/dev/null 2>&1 || { echo "disk calls: the run of $seconds s failed" >&2; exit 1; }
  awk '
    /write\(1, "hash / { if (!first) first = NR; last = NR }
    /fsync\(|fdatasync\(/ { flush[++n] = NR }
    /openat\(/ { opens++ }
    END {
      between = 0
      for (i = 1; i <= n; i++) if (first && flush[i] > first && flush[i] < last) between++
      print n + 0, opens + 0, between
    }' "$out"
}

read -r short_flushes short_opens _ < <(trace "$short")
read -r long_flushes long_opens long_between < <(trace "$long")
more_flushes=$((long_flushes - short_flushes))
more_opens=$((long_opens - short_opens))

printf 'disk calls of a headless autopilot run (seed 1):\n'
printf '  %5s s: %4d flushes (fsync, fdatasync), %4d openat\n' "$short" "$short_flushes" "$short_opens"
printf '  %5s s: %4d flushes (fsync, fdatasync), %4d openat; %d flushes between frames\n' "$long" "$long_flushes" \
  "$long_opens" "$long_between"
printf '  the long run more: %d flushes (goal at most %d), %d openat (goal at most %d)\n' "$more_flushes" \
  "$max_flushes" "$more_opens" "$max_opens"
if [ "$more_flushes" -le "$max_flushes" ] && [ "$more_opens" -le "$max_opens" ] && [ "$long_between" -eq 0 ]; then
  echo "  goals met"
else
  echo "  goals MISSED"
  exit 1
fi
