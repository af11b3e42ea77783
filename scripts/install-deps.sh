#!/usr/bin/env bash
# Installs the Debian packages that the build and the tests need, when missing;
# `install-deps.sh package` also those that `make package` uses to check its package.
set -euo pipefail

packages=(
  cmake ninja-build gcc g++ clang clang-format libclang-rt-14-dev  # gcc: the fault shim is C
  libgtest-dev libgmock-dev libbenchmark-dev libcli11-dev
  libsodium-dev pkg-config
  qt6-base-dev fonts-dejavu-core
  dpkg-dev file  # make package: CPack finds the dependencies with dpkg-shlibdeps
  csmith libcsmith-dev  # scripts/check-csmith.sh
)
# lintian: about 20 s and 16 MB to fetch (80 MB installed), needed only there.
[ "${1:-}" = package ] && packages+=(lintian)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
