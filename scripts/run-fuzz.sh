#!/usr/bin/env bash
# Runs the fuzzer for a bounded time on a corpus seeded from the test fixtures.
# Usage: scripts/run-fuzz.sh FUZZ_BINARY SECONDS
set -euo pipefail
binary=$1
seconds=${2:-20}
root=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/corpus" "$work/tmp"
cp "$root"/tests/fixtures/roundtrip/* "$root"/examples/*.c "$root"/examples/*/*.c "$work/corpus/" 2>/dev/null || true
TMPDIR="$work/tmp" "$binary" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 \
  -max_len=8192 -print_final_stats=1 "$work/corpus" 2>&1 | tail -n 15
