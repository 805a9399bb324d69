#!/usr/bin/env bash
# The Debian package as a designer gets it: builds it (tools/build-deb.sh; or takes the .deb
# given), checks it with lintian (no errors), installs it with apt, runs the installed
# torvaneski-batch on a saved design with the denitrification chamber (recalculated, and its
# documentation made in the office) and the installed window program from its desktop entry
# under xvfb, then purges it and checks that none of its files is
# left. It installs into /usr: run it as root on a machine of its own (CI does).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
if [ $# -gt 0 ]; then
    deb=$(realpath "$1")
else
    bash "$here/tools/build-deb.sh" "$here/build-deb"
    deb=$(ls "$here"/build-deb/torvaneski_*.deb)
fi
version=$(dpkg-deb -f "$deb" Version)

echo "== lintian"
lintian --fail-on error "$deb"

echo "== installing $deb"
export DEBIAN_FRONTEND=noninteractive
apt-get install -y "$deb"
work=$(mktemp -d)
installed=$work/files
dpkg -L torvaneski >"$installed"
remove() { apt-get purge -y torvaneski >/dev/null 2>&1 || true; }
trap 'remove; rm -rf "$work"' EXIT

echo "== what the package installs"
# Its own files only: the programs, the resource folder, the menu entry, the icons, the project
# file type, the manual pages and the package's own documents.
unexpected=$(while read -r f; do
    [ -d "$f" ] && continue
    case $f in
    /usr/bin/torvaneski | /usr/bin/torvaneski-batch | /usr/share/torvaneski/Zasoby/*) ;;
    /usr/share/applications/torvaneski.desktop | /usr/share/mime/packages/torvaneski-projekt.xml) ;;
    /usr/share/icons/hicolor/*/apps/torvaneski.png | /usr/share/icons/hicolor/scalable/apps/torvaneski.svg) ;;
    /usr/share/man/man1/torvaneski.1.gz | /usr/share/man/man1/torvaneski-batch.1.gz) ;;
    /usr/share/doc/torvaneski/* | /usr/share/lintian/overrides/torvaneski) ;;
    *) echo "$f" ;;
    esac
done <"$installed")
[ -z "$unexpected" ] || { echo "files the package should not install:" >&2; echo "$unexpected" >&2; exit 1; }
[ -f "/usr/share/torvaneski/Zasoby/1 Torvaneski/Torvaneski-o-programie.htm" ] ||
    { echo "the resource folder is not in /usr/share/torvaneski/Zasoby" >&2; exit 1; }

echo "== the installed torvaneski-batch"
cd "$work"
[ "$(torvaneski-batch --version)" = "torvaneski-batch $version" ] ||
    { echo "torvaneski-batch --version does not say $version" >&2; exit 1; }
man -w torvaneski-batch >/dev/null
# golden-dn.xml is a design with the denitrification chamber (KV-... DN).
torvaneski-batch check "$here/tests/project/data/golden-dn.xml" | tee check.txt
grep -qx 'komora denitryfikacji: tak' check.txt
torvaneski-batch recalc "$here/tests/project/data/golden-dn.xml" -o "$work/wynik.xml"
torvaneski-batch check "$work/wynik.xml" >check-wynik.txt
grep -qx 'komora denitryfikacji: tak' check-wynik.txt
# The documentation: the templates of the installed resource folder typed in the office the
# package depends on, with the program and its version among the PDF's keywords.
torvaneski-batch docs "$work/wynik.xml" -o "$work/dokumentacja.pdf"
pdfinfo "$work/dokumentacja.pdf" | grep -q "^Keywords: *Torvaneski $version\$" ||
    { echo "the documentation does not name Torvaneski $version" >&2; exit 1; }

echo "== the installed window program, from its desktop entry"
bash "$here/tools/check-installed.sh" /usr

echo "== removing the package"
apt-get purge -y torvaneski
trap 'rm -rf "$work"' EXIT
left=$(while read -r f; do
    [ -d "$f" ] && continue
    if [ -e "$f" ] || [ -L "$f" ]; then echo "$f"; fi
done <"$installed")
[ -z "$left" ] || { echo "files of the package left after its removal:" >&2; echo "$left" >&2; exit 1; }
[ ! -e /usr/share/torvaneski ] || { echo "/usr/share/torvaneski is left after the removal" >&2; exit 1; }
echo "package $version: built, installed, run and removed"
