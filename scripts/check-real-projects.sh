#!/usr/bin/env bash
# Hides a full-capacity text in each real project of ../shared/projects and
# proves the mirror is the same program: for every project, in a temporary
# folder of its own,
#   1. builds and tests a copy of the original with the project's commands;
#   2. measures the tree's capacity with both carriers, and its text capacity;
#   3. writes a text of exactly that many bytes under a password
#      (TESSEL_PASSWORD) into a mirror with `write --tree`;
#   4. reads the text back from the mirror (before its build adds files);
#   5. builds and tests the mirror with the same commands, whose results must
#      be the original's.
# One table at the end; the exit status is 1 when any row fails.
# Not part of `make test`: the builds take minutes and need the projects.
# Usage: [JOBS=N] [TESSEL_PASSWORD=...] scripts/check-real-projects.sh [TESSEL] [PROJECTS] [NAME...]
set -uo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
tessel=${1:-$here/build/src/cli/tessel}
projects=${2:-$here/../shared/projects}
shift $(($# < 2 ? $# : 2))
jobs=${JOBS:-4}
export TESSEL_PASSWORD=${TESSEL_PASSWORD:-real projects carry real messages}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
trap 'exit 130' INT TERM  # the folder goes on a stop too

if [ ! -x "$tessel" ]; then echo "no tessel at $tessel" >&2; exit 2; fi
if [ ! -d "$projects" ]; then echo "no projects at $projects" >&2; exit 2; fi

# The lines of a test run that say how it ended, without timings.
ctest_summary() { sed -n 's/^[0-9]*% tests passed, \([0-9]*\) tests\{0,1\} failed out of \([0-9]*\)/\2 tests, \1 failed/p' "$1"; }
doctest_summary() {
    sed 's/\x1b\[[0-9;]*m//g' "$1" | sed -n 's/^\[doctest\] \(test cases\|assertions\): *\([0-9]*\) |/\2 \1:/p' | tr -s ' '
}
parson_summary() { grep -E '^Tests (failed|passed):' "$1"; }

# Builds and tests the project whose root is $2 (kind $1), all output to $3;
# prints how the tests ended and fails when they did not pass.
build_and_test() {
    local name=$1 root=$2 log=$3 shipped=$4
    (
        cd "$root" || exit 1
        case $name in
        json-c) cmake -S . -B b -G Ninja && cmake --build b -j "$jobs" && ctest --test-dir b ;;
        libyaml) cmake -S . -B b -G Ninja -DBUILD_TESTING=ON && cmake --build b -j "$jobs" && ctest --test-dir b ;;
        pugixml) cmake -S . -B b -G Ninja -DPUGIXML_BUILD_TESTS=ON && cmake --build b -j "$jobs" && ctest --test-dir b ;;
        argparse) cmake -S . -B b -G Ninja -DARGPARSE_BUILD_TESTS=ON && cmake --build b -j "$jobs" && b/test/tests ;;
        parson) make test ;;
        inih) cd tests && bash unittest.sh ;;
        *) echo "no build commands for $name"; exit 1 ;;
        esac
    ) >"$log" 2>&1
    local status=$? summary
    case $name in
    json-c | libyaml | pugixml) summary=$(ctest_summary "$log") ;;
    argparse) summary=$(doctest_summary "$log") ;;
    parson) summary=$(parson_summary "$log") ;;
    inih) summary=$(inih_baselines "$root/tests" "$shipped/tests") ;;
    esac
    echo "${summary:-no tests ran (exit $status)}"
    [ $status -eq 0 ] || return 1
    case $name in
    parson) grep -qx 'Tests failed: 0' "$log" ;;
    inih) [ "$(inih_baselines "$root/tests" "$shipped/tests")" = "$(inih_baselines "$shipped/tests" "$shipped/tests")" ] ;;
    *) return 0 ;;
    esac
}

# inih's suite rewrites its baseline files: it passes when each still equals
# the shipped one.
inih_baselines() {
    local tests=$1 shipped=$2 same=0 changed=0 file
    for file in "$shipped"/baseline_*.txt; do
        if cmp -s "$file" "$tests/$(basename "$file")"; then same=$((same + 1)); else changed=$((changed + 1)); fi
    done
    echo "baselines: $same same, $changed changed"
}

capacity_bits() { "$tessel" capacity --tree "$@" | sed -n 's/^Capacity=//p'; }
text_bytes() { "$tessel" capacity --tree --text "$1" | sed -n 's/^Text capacity=\([0-9]*\) bytes$/\1/p'; }

# count bytes of letters, digits and spaces, the same for a project on every
# run; a letter first, so that no option parser takes the text for an option.
text_of() {
    awk -v n="$1" -v seed="$2" 'BEGIN {
        chars = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789 "
        srand(seed)
        for (i = 0; i < n; ++i) printf "%s", substr(chars, 1 + int(rand() * (i == 0 ? 52 : 63)), 1)
    }'
}

# The projects' copies in shared/ hold their symbolic links as plain files
# whose one line (without a line end) names the target: json-c's test
# scripts. A file like that beside the executable it names becomes the link
# again, or the suite cannot run it.
restore_links() {
    local file target
    while IFS= read -r -d '' file; do
        [ "$(wc -l <"$file")" -eq 0 ] || continue
        target=$(cat "$file")
        case $target in */* | '') continue ;; esac
        [ -f "$(dirname "$file")/$target" ] && [ -x "$(dirname "$file")/$target" ] || continue
        ln -sf "$target" "$file"
    done < <(find "$1" -type f ! -perm -u+x -size -256c -print0)
}

# The copy of libyaml in shared/ lacks the cmake/config.h.in that its
# CMakeLists configures (the four version macros it sets); without it neither
# the original nor the mirror configures.
restore_libyaml_config() {
    local file=$1/cmake/config.h.in
    [ ! -f "$file" ] && grep -q 'cmake/config.h.in' "$1/CMakeLists.txt" 2>/dev/null || return 0
    mkdir -p "$1/cmake"
    local part
    for part in MAJOR MINOR PATCH; do echo "#define YAML_VERSION_$part @YAML_VERSION_$part@"; done >"$file"
    echo '#define YAML_VERSION_STRING "@YAML_VERSION_STRING@"' >>"$file"
}

# One row of the table for project $1: tab-separated fields, the last "ok" or "FAIL".
check_project() {
    local name=$1 dir=$work/$1
    mkdir -p "$dir"
    # The shared projects carry no write bits; the copies must be writable.
    cp -r "$projects/$name" "$dir/clean" && chmod -R u+w "$dir/clean"
    restore_links "$dir/clean"
    [ "$name" = libyaml ] && restore_libyaml_config "$dir/clean"
    cp -r "$dir/clean" "$dir/original"
    local basic wide bytes original mirror readback=none ok=1
    basic=$(capacity_bits --carrier basic "$dir/clean")
    wide=$(capacity_bits --carrier wide "$dir/clean")
    bytes=$(text_bytes "$dir/clean")
    original=$(build_and_test "$name" "$dir/original" "$dir/original.log" "$dir/clean") || ok=0
    [ $ok -eq 1 ] || { echo "== $name: the original fails its tests" >&2; tail -20 "$dir/original.log" >&2; }
    if [ -n "$bytes" ]; then
        local text
        text=$(text_of "$bytes" "${#name}$bytes")
        if "$tessel" write --tree --password --text "$text" -o "$dir/mirror" "$dir/clean" >"$dir/write.log" 2>&1; then
            readback=differs
            [ "$("$tessel" read --tree --password --text "$dir/mirror" 2>"$dir/read.log")" = "$text" ] && readback=ok
        else
            readback="not written"
            cat "$dir/write.log" >&2
        fi
    elif [ "${wide:-0}" -gt 0 ]; then
        # No text fits, yet the mirror of the bits there are must be the same program.
        local bits
        bits=$(printf '%*s' "$wide" '' | tr ' ' 1)
        "$tessel" write --tree -m "$bits" -o "$dir/mirror" "$dir/clean" >"$dir/write.log" 2>&1
        readback="no text; bits differ"
        [ "$("$tessel" read --tree "$dir/mirror" | head -1)" = "$bits" ] && readback="no text; bits ok"
    fi
    [ "$readback" = ok ] || ok=0
    mirror="-"
    if [ -d "$dir/mirror" ]; then
        mirror=$(build_and_test "$name" "$dir/mirror" "$dir/mirror.log" "$dir/clean") || ok=0
        if [ "$mirror" != "$original" ]; then
            ok=0
            echo "== $name: the mirror's tests end otherwise" >&2
            tail -20 "$dir/mirror.log" >&2
        fi
    fi
    printf '%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\n' "$name" "${basic:-?}" "${wide:-?}" "${bytes:-none}" \
        "$(echo "$original" | paste -sd';')" "$(echo "$mirror" | paste -sd';')" "$readback" \
        "$([ $ok -eq 1 ] && echo ok || echo FAIL)"
    rm -rf "$dir"
}

names=("$@")
if [ ${#names[@]} -eq 0 ]; then
    for folder in "$projects"/*/; do names+=("$(basename "$folder")"); done
fi
rows=$work/rows
printf 'project\tbasic bits\twide bits\ttext bytes\toriginal tests\tmirror tests\tread back\tresult\n' >"$rows"
for name in "${names[@]}"; do
    echo "checking $name" >&2
    check_project "$name" >>"$rows"
done
# The table, each column as wide as its widest field.
awk -F'\t' '{ for (i = 1; i <= NF; ++i) { cell[NR, i] = $i; if (length($i) > width[i]) width[i] = length($i) } }
    END { for (r = 1; r <= NR; ++r) { for (i = 1; i <= NF; ++i) printf("%-" width[i] "s  ", cell[r, i]); print "" } }' "$rows"
awk -F'\t' 'NR > 1 { basic += $2; wide += $3; text += $4; failed += $8 == "FAIL" }
    END { printf "together: %d basic bits, %d wide bits, %d text bytes; %d of %d rows failed\n", basic, wide, text, failed, NR - 1 }' "$rows"
! grep -q $'\tFAIL$' "$rows"
