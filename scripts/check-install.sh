#!/usr/bin/env bash
# Installs a build into a staging folder and checks what a user gets there:
# exactly the given programs in bin, `tessel --version` printing the version,
# the manual page (rendered without a warning where groff is installed), the
# documents, and, with the window, a desktop entry whose program and icon are
# installed too.
# Usage: scripts/check-install.sh BUILD_DIR VERSION PROGRAM...
set -euo pipefail
build=$1
version=$2
shift 2
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
fail() { echo "install: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$stage" > /dev/null

installed=$(ls "$stage/bin" | sort | xargs)
expected=$(printf '%s\n' "$@" | sort | xargs)
[ "$installed" = "$expected" ] || fail "bin holds '$installed', expected '$expected'"

reported=$("$stage/bin/tessel" --version)
[ "$reported" = "$version" ] || fail "tessel --version printed '$reported', expected '$version'"

manual=$stage/share/man/man1/tessel.1
[ -s "$manual" ] || fail "no share/man/man1/tessel.1"
if command -v groff > /dev/null; then
  warnings=$(groff -man -Tutf8 -ww -z "$manual" 2>&1)
  [ -z "$warnings" ] || fail "the manual page does not render cleanly: $warnings"
fi
for doc in README.md LICENSE; do
  [ -s "$stage/share/doc/tessel/$doc" ] || fail "no share/doc/tessel/$doc"
done

desktop=$stage/share/applications/tessel-gui.desktop
if [[ " $* " == *" tessel-gui "* ]]; then
  [ -f "$desktop" ] || fail "no desktop entry"
  program=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$desktop")
  [ -x "$stage/bin/$program" ] || fail "the desktop entry starts '$program', which is not installed"
  icon=$(sed -n 's/^Icon=//p' "$desktop")
  compgen -G "$stage/share/icons/hicolor/*/apps/$icon.*" > /dev/null || fail "no icon '$icon'"
elif [ -e "$desktop" ]; then
  fail "a desktop entry without tessel-gui"
fi
echo "install: tessel $reported, $(find "$stage" -type f | wc -l) files"
