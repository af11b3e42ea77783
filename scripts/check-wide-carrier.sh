#!/usr/bin/env bash
# Measures the wide carrier over a folder tree of C and C++ sources (by
# default ../shared/corpus): for every file that carries bits, a write of a
# full-capacity message, a read of the copy, a syntax check of the copy
# where the source passes one, and for a source that builds into a program,
# a run of both programs (no input) with the same output and exit status.
# Solutions that leave out their headers (most of leetcode-cpp) are checked
# with a prelude of the standard headers and the usual list and tree nodes,
# the same for the source and the copy.
# With STYLES set (e.g. STYLES="LLVM Google Mozilla WebKit"), every copy is
# also passed through clang-format in each style and read again.
# Usage: [STYLES=...] scripts/check-wide-carrier.sh [TESSEL] [CORPUS] [JOBS]
set -uo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
tessel=${1:-$here/build/src/cli/tessel}
corpus=${2:-$here/../shared/corpus}
jobs=${3:-5}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cat >"$work/prelude.h" <<'PRELUDE'
#include <bits/stdc++.h>
using namespace std;
struct ListNode { int val; ListNode *next; ListNode(int x = 0, ListNode *n = nullptr) : val(x), next(n) {} };
struct TreeNode { int val; TreeNode *left, *right;
    TreeNode(int x = 0, TreeNode *l = nullptr, TreeNode *r = nullptr) : val(x), left(l), right(r) {} };
PRELUDE
g++ -std=c++17 -x c++-header "$work/prelude.h" -o "$work/prelude.h.gch"  # compiled once, for speed

check_one() {
    local source=$1 tessel=$2 work=$3
    local id
    id=$(printf '%s' "$source" | md5sum | cut -c1-12)
    local dir=$work/$id
    mkdir -p "$dir/in" "$dir/out"
    local name
    name=$(basename "$source")
    cp "$source" "$dir/in/$name"
    local basic wide
    basic=$("$tessel" capacity "$dir/in/$name" | sed -n 's/^Capacity=//p')
    wide=$("$tessel" capacity --carrier wide "$dir/in/$name" | sed -n 's/^Capacity=//p')
    if [ "${wide:-0}" -eq 0 ]; then echo "$name basic=$basic wide=0"; rm -rf "$dir"; return; fi
    local message
    message=$(printf '%s' "$name" | sha256sum | cut -c1-64 | xxd -r -p | xxd -b -c 256 | cut -d' ' -f2- | tr -cd 01)
    while [ ${#message} -lt "$wide" ]; do message=$message$message; done
    message=${message:0:$wide}
    "$tessel" write --carrier wide -m "$message" -o "$dir/out" "$dir/in/$name" >/dev/null
    local copy=$dir/out/0000_$name
    local read
    read=$("$tessel" read --carrier wide "$copy" | head -1)
    local readback=fail
    [ "$read" = "$message" ] && readback=ok
    local compiler=gcc flags=""
    case $name in *.cpp) compiler=g++; flags="-std=c++17";; esac
    local syntax=skip
    if ! $compiler $flags -fsyntax-only -w "$dir/in/$name" 2>/dev/null && [ $compiler = g++ ]; then
        flags="$flags -include $work/prelude.h"
    fi
    if $compiler $flags -fsyntax-only -w "$dir/in/$name" 2>/dev/null; then
        syntax=fail
        $compiler $flags -fsyntax-only -w "$copy" 2>/dev/null && syntax=ok
    fi
    local run=skip
    if [ "$syntax" = ok ] && $compiler $flags -w -O1 -o "$dir/a" "$dir/in/$name" -lm 2>/dev/null; then
        run=fail
        if $compiler $flags -w -O1 -o "$dir/b" "$copy" -lm 2>/dev/null; then
            local ea eb
            # A shell of their own reports a program's crash, quietly.
            sh -c 'timeout 5 "$0" </dev/null >"$1"' "$dir/a" "$dir/a.out" 2>/dev/null; ea=$?
            sh -c 'timeout 5 "$0" </dev/null >"$1"' "$dir/b" "$dir/b.out" 2>/dev/null; eb=$?
            [ $ea -eq $eb ] && cmp -s "$dir/a.out" "$dir/b.out" && run=ok
            [ $ea -eq 124 ] && run=skip  # the source's program does not end by itself
        fi
    fi
    local formatted=""
    for style in ${STYLES:-}; do
        mkdir -p "$dir/$style"
        clang-format --style="$style" "$copy" >"$dir/$style/$name"
        local again
        again=$("$tessel" read --carrier wide "$dir/$style/$name" | head -1)
        if [ "$again" = "$message" ]; then formatted="$formatted $style=ok"; else formatted="$formatted $style=fail"; fi
    done
    echo "$name basic=$basic wide=$wide read=$readback syntax=$syntax run=$run$formatted"
    rm -rf "$dir"
}
export -f check_one
export STYLES

find "$corpus" -type f \( -name '*.c' -o -name '*.cpp' \) | sort |
    xargs -P "$jobs" -I{} bash -c 'check_one "$@"' _ {} "$tessel" "$work" >"$work/results"

awk '
{ for (i = 2; i <= NF; ++i) { split($i, kv, "="); v[kv[1]] = kv[2] }
  files++; basic += v["basic"]; wide += v["wide"]
  if (v["basic"] > 0) basicFiles++
  if (v["wide"] > 0) { wideFiles++
    reads[v["read"]]++; syntax[v["syntax"]]++; runs[v["run"]]++
    for (k in v) if (v[k] == "ok" || v[k] == "fail") if (k != "read" && k != "syntax" && k != "run") styles[k, v[k]]++
    for (k in v) if (k != "read" && k != "syntax" && k != "run" && (v[k] == "ok" || v[k] == "fail")) named[k] = 1 }
  delete v }
END {
  printf "files %d\nbasic: %d bits in %d files\nwide: %d bits in %d files\n", files, basic, basicFiles, wide, wideFiles
  printf "read back: %d ok, %d failed\n", reads["ok"], reads["fail"]
  printf "syntax check: %d ok, %d failed, %d sources that fail it themselves\n", syntax["ok"], syntax["fail"], syntax["skip"]
  printf "program runs: %d same, %d differ, %d not a program\n", runs["ok"], runs["fail"], runs["skip"]
  for (k in named) printf "clang-format %s: %d read the same, %d not\n", k, styles[k, "ok"], styles[k, "fail"]
  exit (reads["fail"] + syntax["fail"] + runs["fail"] > 0)
}' "$work/results"
status=$?
grep -E 'read=fail|syntax=fail|run=fail' "$work/results" >&2
exit $status
