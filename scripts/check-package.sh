#!/usr/bin/env bash
# Checks the Debian package that `make package` made in BUILD_DIR with lintian:
# any error or warning fails; notes of lower severity are shown, not counted.
# Without lintian it says so and passes: the package is still usable.
# Usage: scripts/check-package.sh BUILD_DIR
set -euo pipefail
build=${1:?usage: scripts/check-package.sh BUILD_DIR}
if ! command -v lintian > /dev/null; then
  echo "lintian is not installed: the package is not checked (scripts/install-deps.sh package installs it)"
  exit 0
fi
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
package=$build/tessel_${version}_$(dpkg --print-architecture).deb
[ -f "$package" ] || { echo "no package $package" >&2; exit 1; }
# As root lintian warns that it should not run as root; that says nothing of the package.
lintian --info --fail-on error,warning "$package" 2> >(grep -v 'running with root privileges' >&2)
echo "lintian: $(basename "$package"): no error, no warning"
