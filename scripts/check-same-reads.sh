#!/usr/bin/env bash
# Checks that a change of how the wide carrier lays out its copies changes
# no bits: for every C and C++ file of ../shared/corpus and ../shared/projects,
# the OLD and NEW builds report the same capacity, and a full-capacity copy
# (natural layout) written by either reads back as the message with both.
# Prints one line per file that differs and a summary; exit status 1 then.
# Not part of `make test`: it needs ../shared and two builds.
# Usage: scripts/check-same-reads.sh OLD_TESSEL NEW_TESSEL [SHARED] [JOBS]
set -uo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
old=${1:?usage: check-same-reads.sh OLD_TESSEL NEW_TESSEL [SHARED] [JOBS]}
new=${2:?usage: check-same-reads.sh OLD_TESSEL NEW_TESSEL [SHARED] [JOBS]}
shared=${3:-$here/../shared}
jobs=${4:-3}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# One file: "same", "empty" or "differs" with what differed.
check_one() {
    local source=$1 dir name bits message
    dir=$(mktemp -d "$work/file.XXXXXX")
    name=$(basename "$source")
    cp "$source" "$dir/$name"
    bits=$("$new" capacity --carrier wide "$dir/$name" | sed -n 's/^Capacity=//p')
    if [ "$bits" != "$("$old" capacity --carrier wide "$dir/$name" | sed -n 's/^Capacity=//p')" ]; then
        echo "differs $source: capacity"
    elif [ "${bits:-0}" -eq 0 ]; then
        echo "empty $source"
    else
        message=$(printf '%s' "$source" | sha256sum | cut -c1-64 | xxd -r -p | xxd -b -c 256 | cut -d' ' -f2- | tr -cd 01)
        while [ ${#message} -lt "$bits" ]; do message=$message$message; done
        message=${message:0:$bits}
        local verdict="same $source" writer reader copy
        for writer in old new; do
            mkdir "$dir/$writer"
            "${!writer}" write --carrier wide --layout natural -m "$message" -o "$dir/$writer" "$dir/$name" >/dev/null 2>&1
            copy=$dir/$writer/0000_$name
            for reader in old new; do
                [ "$("${!reader}" read --carrier wide "$copy" 2>/dev/null | head -1)" = "$message" ] ||
                    verdict="differs $source: written by $writer, read by $reader"
            done
        done
        cmp -s "$dir/old/0000_$name" "$dir/new/0000_$name" && echo "$verdict" || echo "$verdict (bytes changed)"
    fi
    rm -rf "$dir"
}
export -f check_one
export old new work

find "$shared/corpus" "$shared/projects" -type f \( -name '*.c' -o -name '*.h' -o -name '*.cc' -o -name '*.cpp' -o -name '*.hpp' \) -print0 |
    sort -z | xargs -0 -P "$jobs" -n 1 bash -c 'check_one "$0"' >"$work/results"
grep '^differs ' "$work/results"
printf 'files %d  carrying bits %d  same bits %d  bytes changed %d  differing %d\n' \
    "$(wc -l <"$work/results")" "$(grep -vc '^empty ' "$work/results")" "$(grep -c '^same ' "$work/results")" \
    "$(grep -c '(bytes changed)$' "$work/results")" "$(grep -c '^differs ' "$work/results")"
! grep -q '^differs ' "$work/results"
