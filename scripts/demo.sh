#!/usr/bin/env bash
# Walks through the three operations on examples/: capacity, write, read of
# bits in a folder, then a text under a password in a mirror of a project tree.
# Everything it writes is in OUT_DIR (demo-out/ by default), made anew: so
# that no other folder is ever removed, its name must be demo-out.
# Usage: scripts/demo.sh BUILD_DIR [OUT_DIR]
set -euo pipefail

build=${1:?usage: scripts/demo.sh BUILD_DIR [OUT_DIR]}
root=$(cd "$(dirname "$0")/.." && pwd)
tessel="$build/src/cli/tessel"
sources="$root/examples/inventory"
out=${2:-$root/demo-out}
[ "$(basename "$out")" = demo-out ] || { echo "demo: OUT_DIR must be named demo-out, not $out" >&2; exit 2; }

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

# What the tool is for today: a text under a password in a mirror of a whole
# project tree, laid out as a person would have edited it.
project="$root/examples/weather"
mirror="$out/weather"
text="meet at six"
# Through the environment, so that no command line that ps shows holds it.
export TESSEL_PASSWORD=correct-horse

# The sources of the mirror that differ from the project's, one a line.
rewritten_sources() {
  { diff -rq "$project" "$mirror" || true; } | sed -n "s|^Files $project/\(.*\) and .* differ\$|\1|p"
}

# Builds the program of a tree into demo-out/NAME and runs it on the tree's readings.
build_and_run() {
  cc -O2 -I"$1/include" -o "$out/$2" "$1"/src/*.c
  "$out/$2" < "$1/readings.txt" > "$out/$2.txt"
}

header "How much text the project tree can carry" "$tessel capacity --tree --text $project"
"$tessel" capacity --tree --text "$project"

header "Hide \"$text\" under a password in a mirror of the tree" \
  "TESSEL_PASSWORD=... $tessel write --tree --text \"$text\" --password -o $mirror $project"
"$tessel" write --no-progress --tree --text "$text" --password -o "$mirror" "$project"
rewritten=$(rewritten_sources)
[ -n "$rewritten" ] || { echo "No source of the mirror was rewritten"; exit 1; }
echo "Rewritten: $(xargs <<<"$rewritten")"

shown=$(head -n 1 <<<"$rewritten")
header "What changed in $shown (it reads like a person's edit)"
diff -u --label "examples/weather/$shown" --label "demo-out/weather/$shown" \
  "$project/$shown" "$mirror/$shown" || true

if command -v cc > /dev/null; then
  header "The mirror builds and runs as the project does"
  build_and_run "$project" weather-project
  build_and_run "$mirror" weather-mirror
  cmp "$out/weather-project.txt" "$out/weather-mirror.txt"
  echo "Same output, $(wc -l < "$out/weather-mirror.txt") lines"
fi

header "Without the password the mirror shows nothing" "$tessel read --tree --text $mirror"
status=0
env -u TESSEL_PASSWORD "$tessel" read --no-progress --tree --text "$mirror" || status=$?
[ "$status" -eq 4 ] || { echo "Expected exit status 4 (no message found), got $status"; exit 1; }

header "Read the text back with the password" \
  "TESSEL_PASSWORD=... $tessel read --tree --text --password $mirror"
read_text=$("$tessel" read --no-progress --tree --text --password "$mirror")
echo "$read_text"
if [ "$read_text" = "$text" ]; then
  echo "Read back matches: \"$text\""
else
  echo "Read back does NOT match: expected \"$text\", got \"$read_text\""
  exit 1
fi
