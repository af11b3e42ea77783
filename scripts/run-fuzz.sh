#!/usr/bin/env bash
# Runs the fuzzer on a corpus seeded from the test fixtures and the examples;
# on a failure it prints the input that failed and keeps it in
# build-fuzz-failures/. The flags bound the run (libFuzzer's own).
# Usage: scripts/run-fuzz.sh FUZZ_BINARY -max_total_time=600
#        scripts/run-fuzz.sh FUZZ_BINARY -seed=1 -runs=1500
#        scripts/run-fuzz.sh FUZZ_BINARY -fork=4 -max_total_time=1140
set -uo pipefail
binary=$1
shift
root=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/corpus" "$work/tmp" "$work/artifacts"
find "$root/tests/fixtures" "$root/examples" -type f \( -name '*.c' -o -name '*.cpp' \) \
  -exec cp {} "$work/corpus/" \; 2>/dev/null
TMPDIR="$work/tmp" "$binary" "$@" -timeout=10 -rss_limit_mb=4096 -max_len=8192 \
  -print_final_stats=1 -artifact_prefix="$work/artifacts/" "$work/corpus" > "$work/log" 2>&1
status=$?
if [ $status -ne 0 ]; then
  cat "$work/log"
  mkdir -p "$root/build-fuzz-failures"
  for artifact in "$work"/artifacts/*; do
    [ -f "$artifact" ] || continue
    cp "$artifact" "$root/build-fuzz-failures/"
    echo "Failing input ($(wc -c < "$artifact") bytes):"
    od -c "$artifact" | head -n 64
  done
  exit $status
fi
# The last status line gives the inputs run and the time also in fork mode,
# which prints no final stats.
grep -E '^#[0-9]+' "$work/log" | tail -n 1
grep -E '^stat::(number_of_executed_units|new_units_added)' "$work/log"
echo "fuzz: no failure ($*)"
