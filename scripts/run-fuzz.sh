#!/usr/bin/env bash
# Runs the fuzzer for a bounded time on a corpus seeded from the test fixtures
# and the examples; on a failure it prints the input that failed.
# Usage: scripts/run-fuzz.sh FUZZ_BINARY SECONDS
set -uo pipefail
binary=$1
seconds=${2:-20}
root=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/corpus" "$work/tmp" "$work/artifacts"
find "$root/tests/fixtures" "$root/examples" -type f \( -name '*.c' -o -name '*.cpp' \) \
  -exec cp {} "$work/corpus/" \; 2>/dev/null
TMPDIR="$work/tmp" "$binary" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 -max_len=8192 \
  -print_final_stats=1 -artifact_prefix="$work/artifacts/" "$work/corpus" > "$work/log" 2>&1
status=$?
if [ $status -ne 0 ]; then
  cat "$work/log"
  for artifact in "$work"/artifacts/*; do
    [ -f "$artifact" ] || continue
    echo "Failing input ($(wc -c < "$artifact") bytes):"
    od -c "$artifact" | head -n 64
  done
  exit $status
fi
grep -E '^stat::(number_of_executed_units|new_units_added)' "$work/log"
echo "fuzz: no failure in ${seconds}s"
