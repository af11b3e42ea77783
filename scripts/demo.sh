#!/usr/bin/env bash
# Walks through the three operations on examples/: capacity, write, read.
# Usage: scripts/demo.sh BUILD_DIR
set -euo pipefail

build=${1:?usage: scripts/demo.sh BUILD_DIR}
root=$(cd "$(dirname "$0")/.." && pwd)
tessel="$build/src/cli/tessel"
sources="$root/examples/inventory"
out="$root/demo-out"

header() { printf '\n== %s\n%s\n' "$1" "${2:+\$ $2}"; }

header "How many bits the example folder can carry" "$tessel capacity $sources"
capacity_output=$("$tessel" capacity "$sources")
echo "$capacity_output"
capacity=${capacity_output#Capacity=}
# Sixteen bits, or fewer when the examples could not carry them.
message=1011001110001011
message=${message:0:$capacity}

rm -rf "$out"
header "Hide the message $message in rewritten copies" "$tessel write -m $message -o $out $sources"
"$tessel" write --no-progress -m "$message" -o "$out" "$sources"
ls "$out"

header "What changed in one copy (the order of its groups)"
diff "$sources/stock.c" "$out/0000_stock.c" || true

header "Read the message back from the copies" "$tessel read $out"
read_output=$("$tessel" read --no-progress "$out")
echo "$read_output"
bits=$(head -n 1 <<<"$read_output")

# The read gives the message followed by "0" characters (the unused capacity).
rest=${bits#"$message"}
if [ "$rest" != "$bits" ] && [ -z "${rest//0/}" ]; then
  echo "Read back matches: $message (followed by ${#rest} filler zeros)"
else
  echo "Read back does NOT match: expected $message, got $bits"
  exit 1
fi
