#!/usr/bin/env bash
# Checks that a copy of a source that is clean under a clang-format style stays
# clean: full-capacity copies in the natural layout, with both carriers, of
#   - json-c and argparse of ../shared/projects (a tree write of each, checked
#     under the project's own .clang-format), and
#   - every file of ../shared/corpus formatted in the LLVM style (one write per
#     file).
# Only the sources that are clean before count. Prints, per set and carrier,
# the sources clean before, the copies that changed and the copies no longer
# clean, with the first lines that clang-format would change in each of those;
# the exit status is 1 when any copy lost its cleanness.
# Not part of `make test`: it needs ../shared.
# Usage: scripts/check-format.sh [TESSEL] [SHARED] [JOBS] [SEED]
set -uo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
tessel=${1:-$here/build/src/cli/tessel}
shared=${2:-$here/../shared}
jobs=${3:-3}
seed=${4:-1}
[ -x "$tessel" ] || { echo "no tessel binary at $tessel (make build)" >&2; exit 2; }
[ -d "$shared/corpus" ] && [ -d "$shared/projects" ] || { echo "no corpus or projects in $shared" >&2; exit 2; }
command -v clang-format >/dev/null || { echo "no clang-format (scripts/install-deps.sh)" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
trap 'exit 130' INT TERM

# COUNT bits drawn from KEY, so that a rerun writes the same copies.
bits_for() {
    local count=$1 key=$2 bits="" hex i
    while [ ${#bits} -lt "$count" ]; do
        hex=$(printf '%s' "$key:${#bits}" | sha256sum | cut -c1-16)
        for ((i = 0; i < 16; i++)); do
            case ${hex:i:1} in
            [0-7]) bits+=0 ;;
            *) bits+=1 ;;
            esac
        done
    done
    printf '%s' "${bits:0:count}"
}

# Whether FILE is clean in STYLE, formatted as if it stood at NAME (where a
# style "file" finds its .clang-format).
is_clean() {
    clang-format --style="$2" --assume-filename="$3" --dry-run -Werror <"$1" >/dev/null 2>&1
}

# What clang-format would change in FILE: its first lines as a diff.
format_diff() {
    clang-format --style="$2" --assume-filename="$3" <"$1" | diff "$1" - | head -n 8 | sed 's/^/      /'
}

# One result line for the copy of SOURCE: "same", "clean" or "dirty".
judge_copy() {
    local source=$1 copy=$2 style=$3
    if cmp -s "$source" "$copy"; then echo "same $source"
    elif is_clean "$copy" "$style" "$source"; then echo "clean $source"
    else
        echo "dirty $source"
        format_diff "$copy" "$style" "$source"
    fi
}

# A corpus file, formatted in the LLVM style first (no file of the corpus is
# clean in it as it stands): a full-capacity copy with the carrier, judged.
corpus_file() {
    local carrier=$1 original=$2 dest bits source
    dest=$(mktemp -d "$work/copy.XXXXXX")
    source="$dest/$(basename "$original")"
    clang-format --style=LLVM "$original" >"$source" 2>/dev/null && is_clean "$source" LLVM "$source" ||
        { rm -rf "$dest"; return 0; }
    mkdir "$dest/out"
    bits=$("$tessel" capacity --carrier "$carrier" "$source" | sed -n 's/^Capacity=//p')
    if [ "${bits:-0}" -eq 0 ]; then
        echo "same $original"
    elif "$tessel" write --carrier "$carrier" --layout natural -m "$(bits_for "$bits" "$seed:$carrier:$original")" \
        -o "$dest/out" "$source" >/dev/null 2>"$dest/err"; then
        judge_copy "$source" "$dest/out/0000_$(basename "$source")" LLVM | sed "s|$source|$original|"
    else
        echo "failed $original: $(cat "$dest/err")"
    fi
    rm -rf "$dest"
}
export -f bits_for is_clean format_diff judge_copy corpus_file
export tessel work seed

# A project: a full-capacity tree write (none when it holds nothing), then
# each clean source against its mirror.
project() {
    local carrier=$1 root=$2 bits mirror="$work/mirror-$carrier-$(basename "$2")" source
    bits=$("$tessel" capacity --tree --carrier "$carrier" "$root" | sed -n 's/^Capacity=//p')
    if [ "${bits:-0}" -eq 0 ]; then
        mirror=$root
    elif ! "$tessel" -j "$jobs" write --tree --carrier "$carrier" --layout natural \
        -m "$(bits_for "$bits" "$seed:$carrier:$root")" -o "$mirror" "$root" >/dev/null 2>"$mirror.err"; then
        echo "failed $root: $(cat "$mirror.err")"
        return
    fi
    while IFS= read -r -d '' source; do
        is_clean "$source" file "$source" || continue
        judge_copy "$source" "$mirror/${source#"$root"/}" file
    done < <(find "$root" -type f \( -name '*.c' -o -name '*.h' -o -name '*.cpp' -o -name '*.hpp' \) -print0 | sort -z)
}

# Prints the summary row of a set's result lines and the details of dirty ones.
summarize() {
    local name=$1 carrier=$2 results=$3 total changed dirty
    total=$(grep -c '^\(same\|clean\|dirty\) ' "$results")
    changed=$(grep -c '^\(clean\|dirty\) ' "$results")
    dirty=$(grep -c '^dirty ' "$results")
    printf '%-10s %-6s clean before %5d  changed %5d  not clean after %4d\n' "$name" "$carrier" "$total" "$changed" "$dirty"
    awk '/^(dirty|failed) / { shown = 1; print "    " $0; next } /^      / { if (shown) print "    " $0; next } { shown = 0 }' "$results"
    [ "$dirty" -eq 0 ] && ! grep -q '^failed ' "$results"
}

status=0
for carrier in basic wide; do
    for name in json-c argparse; do
        project "$carrier" "$shared/projects/$name" >"$work/$name-$carrier"
        summarize "$name" "$carrier" "$work/$name-$carrier" || status=1
    done
    find "$shared/corpus" -type f \( -name '*.c' -o -name '*.cpp' \) -print0 | sort -z |
        xargs -0 -P "$jobs" -n 1 bash -c 'corpus_file "$0" "$1" >"$work/result.$(printf %s "$1" | sha1sum | cut -c1-40)"' "$carrier"
    cat "$work"/result.* >"$work/corpus-$carrier" && rm -f "$work"/result.*
    summarize corpus "$carrier" "$work/corpus-$carrier" || status=1
done
exit $status
