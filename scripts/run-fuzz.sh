#!/usr/bin/env bash
# Runs every libFuzzer target of build/fuzz for FUZZ_SECONDS seconds each (default 60).
# Each target starts from its kept inputs (tests/fuzz-corpus/<target>/), its seeds (fuzz/seeds/)
# and the shipped file it reads; what it learns goes to build/fuzz/corpus/<target>/. An input that
# crashes, hangs (over 10 s) or runs out of memory is written to tests/fuzz-corpus/<target>/,
# where `make test` replays it: commit it with the fix.
set -uo pipefail

seconds="${FUZZ_SECONDS:-60}"
root="$(cd "$(dirname "$0")/.." && pwd)"
bin="$root/build/fuzz/fuzz"
found=0

if ! ls "$bin"/fuzz_* >/dev/null 2>&1; then
  echo "error: no fuzz targets in $bin (build them with: cmake --build --preset fuzz --target fuzz_all)" >&2
  exit 2
fi

for target in "$bin"/fuzz_*; do
  name="$(basename "$target")"
  name="${name#fuzz_}"
  work="$root/build/fuzz/corpus/$name"
  kept="$root/tests/fuzz-corpus/$name"
  mkdir -p "$work" "$kept"
  extra=()
  [ -d "$root/fuzz/seeds/$name" ] && extra+=("$root/fuzz/seeds/$name")
  case "$name" in
    beach_layout) extra+=("$root/assets/scenes") ;;
    settings_*)
      seed="$root/build/fuzz/seeds/$name"
      mkdir -p "$seed"
      cp "$root/assets/resources/${name#settings_}.json" "$seed/" 2>/dev/null
      extra+=("$seed") ;;
  esac
  echo "== $name: ${seconds} s"
  # Dictionaries of JSON tokens help the text formats along.
  dict=()
  [ "$name" != "preference_values" ] && dict=(-dict="$root/fuzz/json.dict")
  "$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    "${dict[@]}" -artifact_prefix="$kept/" "$work" "$kept" "${extra[@]}" > "$root/build/fuzz/$name.log" 2>&1
  rc=$?
  grep -E "^Done [0-9]+ runs" "$root/build/fuzz/$name.log" || true
  if [ $rc -ne 0 ]; then
    found=1
    echo "!! $name found a fault (exit $rc); its input is in $kept, the log in build/fuzz/$name.log"
    grep -E "ERROR|runtime error|fuzz target fault|SUMMARY" "$root/build/fuzz/$name.log" | head -n 5
  fi
done

if [ $found -ne 0 ]; then
  echo "make fuzz: faults found (see above)"
  exit 1
fi
echo "make fuzz: every target ran ${seconds} s without a finding"
