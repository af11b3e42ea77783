#!/usr/bin/env bash
# Measures how well full-capacity copies pass for their sources, with both
# carriers and the natural layout: a detector (style tells plus token 1-3-grams,
# logistic regression and gradient boosting) trained on the originals of one
# quarter of the files and the copies of another, tested on both versions of the
# other half, over SPLITS seeded random splits; and the share of changed copies
# that a reviewer's rules flag, each rule firing on at most 3 % of originals.
# Prints one table; not part of `make test` (it needs scikit-learn, installed by
# `scripts/install-deps.sh stealth`).
# Usage: scripts/check-stealth.sh [TESSEL] [CORPUS] [JOBS] [SPLITS]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
tessel=${1:-$here/build/src/cli/tessel}
corpus=${2:-$here/../shared/corpus}
jobs=${3:-4}
splits=${4:-10}
[ -x "$tessel" ] || { echo "no tessel binary at $tessel (make build)" >&2; exit 2; }
[ -d "$corpus" ] || { echo "no corpus folder at $corpus" >&2; exit 2; }
"$here/scripts/install-deps.sh" stealth
export OMP_NUM_THREADS=$jobs  # the boosting and the algebra would take every core
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Debian's interpreter, which the python3-sklearn package serves. The tells are
# checked on their fixtures first, so that no figure comes from a broken rule.
(cd "$here/scripts/stealth" && /usr/bin/python3 -B -m unittest -q test_tells 2>"$work/unittest") ||
    { cat "$work/unittest" >&2; exit 1; }
/usr/bin/python3 -B "$here/scripts/stealth/check_stealth.py" "$tessel" "$corpus" "$work" \
    --jobs "$jobs" --splits "$splits"
