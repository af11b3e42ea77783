#!/usr/bin/env bash
# A differential test at scale: Csmith writes random C programs without
# undefined behaviour, each printing a checksum of its state. Every program
# that carries bits is written with two full-capacity messages (all 1 in the
# classic layout, random bits in the natural one) in each carrier; each copy
# must compile, print the same checksum with the same exit status, and read
# back its message. Not part of `make test`: it takes minutes.
# Usage: scripts/check-csmith.sh [PROGRAMS] [FIRST_SEED] [TESSEL] [JOBS]
#   (defaults: 300 programs from seed 1, build/src/cli/tessel, 4 jobs)
# KEEP=DIR keeps the programs whose copies differ (source and copy) in DIR.
set -uo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
programs=${1:-300}
first=${2:-1}
tessel=${3:-$here/build/src/cli/tessel}
jobs=${4:-4}
include=/usr/include/csmith

if ! command -v csmith >/dev/null || [ ! -d "$include" ]; then
  "$here/scripts/install-deps.sh" || { echo "csmith and libcsmith-dev are needed" >&2; exit 2; }
fi
[ -x "$tessel" ] || { echo "no tessel at $tessel (make build first)" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# One program: prints one line per copy, "SEED CARRIER LAYOUT RESULT", or
# "SEED - - skipped|nobits".
check_one() {
  local seed=$1 tessel=$2 work=$3 include=$4
  local dir=$work/$seed
  mkdir -p "$dir"
  # In its own folder: csmith leaves a platform.info where it runs.
  (cd "$dir" && csmith --seed "$seed" >p.c 2>/dev/null) || { echo "$seed - - skipped"; return; }
  # Compiled and run alike for the source and its copies: a checksum and a status.
  run_program() {
    gcc -O1 -w -I"$include" -o "$1.bin" "$1" 2>"$1.log" || return 1
    timeout 10 "$1.bin" >"$1.out" 2>/dev/null
    echo "status $?" >>"$1.out"
  }
  if ! run_program "$dir/p.c" || grep -q "^status 124" "$dir/p.c.out"; then
    echo "$seed - - skipped"  # does not build, or does not end by itself
    return
  fi
  local any=0 carrier
  for carrier in basic wide; do
    local bits
    bits=$("$tessel" capacity --carrier $carrier "$dir/p.c" | sed -n 's/^Capacity=//p')
    [ "${bits:-0}" -gt 0 ] || continue
    any=1
    local ones="" random="" i
    RANDOM=$seed  # the same bits on every run
    for ((i = 0; i < bits; i++)); do
      ones+=1
      random+=$((RANDOM & 1))
    done
    local layout message
    for layout in classic natural; do
      message=$ones
      [ $layout = natural ] && message=$random
      local out=$dir/$carrier-$layout
      local result=same
      if ! "$tessel" --no-progress write --carrier $carrier --layout $layout -m "$message" -o "$out" "$dir/p.c" \
          </dev/null >/dev/null 2>&1; then
        result=write-failed
      elif [ "$("$tessel" read --carrier $carrier "$out/0000_p.c" | head -1)" != "$message" ]; then
        result=reads-other-bits
      elif ! run_program "$out/0000_p.c"; then
        result=does-not-compile
      elif ! cmp -s "$dir/p.c.out" "$out/0000_p.c.out"; then
        result=prints-otherwise
      fi
      echo "$seed $carrier $layout $result"
      if [ $result != same ] && [ -n "${KEEP:-}" ]; then
        mkdir -p "$KEEP/$seed-$carrier-$layout"
        cp "$dir/p.c" "$out/0000_p.c" "$KEEP/$seed-$carrier-$layout/"
      fi
    done
  done
  [ $any = 1 ] || echo "$seed - - nobits"
}
export -f check_one

seq "$first" $((first + programs - 1)) |
  xargs -P "$jobs" -I{} bash -c 'check_one "$@"' _ {} "$tessel" "$work" "$include" >"$work/results"

awk -v programs="$programs" '
  $4 == "skipped" { skipped++; next }
  $4 == "nobits" { nobits++; next }
  { carried[$1 " " $2] = 1; copies[$2]++; if ($4 != "same") { differing[$2]++; kinds[$2 " " $4]++; bad[$1] = 1 } }
  END {
    for (k in carried) { split(k, p, " "); withbits[p[2]]++ }
    printf "programs %d (not usable: %d, no bits in either carrier: %d)\n", programs, skipped, nobits
    printf "%-8s %10s %16s %10s\n", "carrier", "with bits", "copies compared", "differing"
    for (c = 1; c <= 2; c++) {
      name = c == 1 ? "basic" : "wide"
      printf "%-8s %10d %16d %10d\n", name, withbits[name], copies[name], differing[name]
    }
    for (k in kinds) printf "  %s: %d\n", k, kinds[k]
    n = 0; for (s in bad) n++
    if (n > 0) { printf "programs with a differing copy:"; for (s in bad) printf " %s", s; printf "\n" }
    exit n > 0
  }' "$work/results"
