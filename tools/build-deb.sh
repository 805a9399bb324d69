#!/usr/bin/env bash
# Builds the Debian package torvaneski_<version>_<arch>.deb from a clean copy of the sources (the
# committed tree with the changes to tracked files, without build folders or untracked files)
# and leaves it, with its .buildinfo and .changes, in OUT (default build-deb/). The package's
# build leaves the tests and benchmarks out.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$here/build-deb}
version=$(dpkg-parsechangelog -l "$here/debian/changelog" -S Version)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
src=$work/torvaneski-$version
mkdir -p "$src" "$out"
# `git stash create` makes a commit of the working tree's tracked files without touching
# anything (nothing when the tree is as committed).
tree=$(git -C "$here" stash create)
git -C "$here" archive --format=tar "${tree:-HEAD}" | tar -x -C "$src"
cd "$src"
start=$(date +%s)
DEB_BUILD_OPTIONS="parallel=$(nproc) noddebs ${DEB_BUILD_OPTIONS:-}" \
    dpkg-buildpackage -b -us -uc
echo "package built in $(($(date +%s) - start)) s"
rm -f "$out"/torvaneski_*
mv "$work"/torvaneski_"$version"_* "$out"/
ls "$out"/torvaneski_"$version"_*.deb
