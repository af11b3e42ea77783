#!/usr/bin/env bash
# Installs a build into a staging folder and checks what a user gets there:
# exactly the given programs in bin, `tessel --version` printing the version,
# a compressed manual page for each program (rendered without a warning where
# groff is installed), the documents (a changelog whose latest entry is this
# version, a machine-readable copyright file that holds the project's licence),
# and, with the window, a desktop entry whose program and icon are installed too.
# Usage: scripts/check-install.sh BUILD_DIR VERSION PROGRAM...
set -euo pipefail
build=$1
version=$2
shift 2
root=$(cd "$(dirname "$0")/.." && pwd)
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
fail() { echo "install: $*" >&2; exit 1; }

# Collapses every run of blanks and line ends into one space.
words() { tr -s ' \n' '  ' | sed 's/^ //;s/ $//'; }

cmake --install "$build" --prefix "$stage" > /dev/null

installed=$(ls "$stage/bin" | sort | xargs)
expected=$(printf '%s\n' "$@" | sort | xargs)
[ "$installed" = "$expected" ] || fail "bin holds '$installed', expected '$expected'"

reported=$("$stage/bin/tessel" --version)
[ "$reported" = "$version" ] || fail "tessel --version printed '$reported', expected '$version'"

pages=$(cd "$stage/share/man/man1" && ls | sort | xargs)
[ "$pages" = "$(printf '%s.1.gz\n' "$@" | sort | xargs)" ] || fail "man1 holds '$pages' for programs '$*'"
for program in "$@"; do
  manual=$stage/share/man/man1/$program.1.gz
  gzip -t "$manual" || fail "$manual is not gzip"
  if command -v groff > /dev/null; then
    warnings=$(gzip -dc "$manual" | groff -man -Tutf8 -ww -z 2>&1)
    [ -z "$warnings" ] || fail "the manual page of $program does not render cleanly: $warnings"
  fi
done

docs=$stage/share/doc/tessel
[ -s "$docs/README.md" ] || fail "no share/doc/tessel/README.md"
latest=$(gzip -dc "$docs/changelog.gz" | sed -n '1s/^tessel (\([^)]*\)) .*/\1/p')
[ "$latest" = "$version" ] || fail "the changelog's latest entry is '$latest', expected '$version'"
copyright=$docs/copyright
[ "$(head -n 1 "$copyright")" = "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" ] ||
  fail "copyright is not in the machine-readable format"
# The stand-alone paragraph of the licence: its first line names it, the rest is its text.
expat=$(awk -v RS= '/^License: Expat\n/' "$copyright" | sed '1d;s/^ \.$//;s/^ //' | words)
[ "$expat" = "$(sed '1,/^Copyright/d' "$root/LICENSE" | words)" ] ||
  fail "the Expat licence in copyright is not the text of LICENSE"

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
