#!/usr/bin/env bash
# Checks that the wide carrier's copies compile in every configuration
# exactly as their sources do. For each project of a folder (by default
# ../shared/projects): a write of a full-capacity message with --carrier wide
# --tree into a mirror, a read of it, and for every file the write changed,
# a syntax check (-fsyntax-only, with the project's include folders and the
# headers its CMake configuration generates) of source and copy, plain and
# once with each macro that the file's conditionals name defined and once
# with it undefined. Every check must end the same for source and copy.
# Usage: scripts/check-conditionals.sh [TESSEL] [PROJECTS] [JOBS]
set -uo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
tessel=${1:-$here/build/src/cli/tessel}
projects=${2:-$here/../shared/projects}
jobs=${3:-4}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The macros that a file's #if, #ifdef, #ifndef and #elif lines name.
conditional_macros() {
    sed -n 's/^[[:space:]]*#[[:space:]]*\(if\|ifdef\|ifndef\|elif\)\b\(.*\)$/\2/p' "$1" |
        sed 's://.*$::; s:/\*.*$::' | grep -oE '\b[A-Za-z_][A-Za-z0-9_]*\b' |
        grep -vxE 'defined|__has_include|__has_include_next|__has_attribute|__has_builtin|__has_feature' | sort -u
}

# One file of a project: "same" or "differs: FLAGS" per configuration.
check_file() {
    local source=$1 copy=$2 flagsfile=$3
    local compiler=gcc lang=c
    case $source in *.cpp | *.cc | *.cxx | *.hpp | *.hh | *.hxx) compiler=g++; lang=c++;; esac
    [ -n "$(cat "$flagsfile.cxx" 2>/dev/null)" ] && { compiler=g++; lang=c++; }
    local base
    read -r -a base <"$flagsfile"
    local configurations=("")
    local macro
    for macro in $(conditional_macros "$source"); do configurations+=("-D$macro" "-U$macro"); done
    local status=0 compiled=0 one a b
    for one in "${configurations[@]}"; do
        $compiler -x $lang -fsyntax-only -w "${base[@]}" $one "$source" >/dev/null 2>&1; a=$?
        $compiler -x $lang -fsyntax-only -w "${base[@]}" $one "$copy" >/dev/null 2>&1; b=$?
        [ $a -eq 0 ] && compiled=$((compiled + 1))
        if [ $a -ne $b ]; then echo "differs: $copy ${one:-(plain)} source=$a copy=$b"; status=1; fi
    done
    [ $status -eq 0 ] && echo "same: $copy ${#configurations[@]} $compiled"
}
export -f check_file conditional_macros

total=0
for project in "$projects"/*/; do
    name=$(basename "$project")
    dir=$work/$name
    mkdir -p "$dir"
    cp -r "$project" "$dir/src"
    bits=$("$tessel" --carrier wide capacity --tree "$dir/src" | sed -n 's/^Capacity=//p')
    [ "${bits:-0}" -gt 0 ] || { echo "$name: no bits"; continue; }
    message=$(printf '%s' "$name" | sha256sum | cut -c1-64 | xxd -r -p | xxd -b -c 256 | cut -d' ' -f2- | tr -cd 01)
    while [ ${#message} -lt "$bits" ]; do message=$message$message; done
    message=${message:0:$bits}
    "$tessel" --carrier wide write --tree -m "$message" -o "$dir/out" "$dir/src" >/dev/null
    read=$("$tessel" --carrier wide read --tree "$dir/out" | head -1)
    readback=fail
    [ "$read" = "$message" ] && readback=ok
    # Headers that the configuration generates (config.h and the like).
    if [ -f "$dir/src/CMakeLists.txt" ]; then cmake -S "$dir/src" -B "$dir/gen" -G Ninja >/dev/null 2>&1; fi
    {
        find "$dir/src" -name '*.h' -o -name '*.hpp' | xargs -r -n1 dirname | sort -u | sed 's/^/-I/'
        [ -d "$dir/gen" ] && find "$dir/gen" -name '*.h' | xargs -r -n1 dirname | sort -u | sed 's/^/-I/'
    } | tr '\n' ' ' >"$dir/flags"
    # A project with C++ sources reads its .h files as C++.
    find "$dir/src" -name '*.cpp' -o -name '*.hpp' | head -1 >"$dir/flags.cxx"
    changed=$(cd "$dir/src" && find . -type f \( -name '*.c' -o -name '*.cpp' -o -name '*.h' -o -name '*.hpp' \) |
        while read -r f; do cmp -s "$f" "../out/$f" || echo "$f"; done)
    count=$(printf '%s\n' "$changed" | grep -c .)
    printf '%s\n' "$changed" | grep . |
        xargs -P "$jobs" -I{} bash -c 'check_file "$1/src/$2" "$1/out/$2" "$1/flags"' _ "$dir" {} >"$dir/results"
    differ=$(grep -c '^differs' "$dir/results")
    checks=$(awk '/^same/ { n += $3 } END { print n + 0 }' "$dir/results")
    compiled=$(awk '/^same/ { n += $4 } END { print n + 0 }' "$dir/results")
    grep '^differs' "$dir/results" >&2
    echo "$name: $bits bits, read back $readback, $count files rewritten, $checks configurations the same ($compiled of them compile), $differ files differ"
    [ "$readback" = ok ] && [ "$differ" -eq 0 ] || total=1
done
exit $total
