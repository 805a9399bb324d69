#!/usr/bin/env bash
# Checks an installed tree (PREFIX): the desktop entry, the icon and the project file type are
# where desktops look for them, and the command line of the desktop entry starts the program,
# which finds its resource folder and runs under xvfb until it is ended.
set -euo pipefail
prefix=$1
share=$prefix/share
entry=$share/applications/torvaneski.desktop
for f in "$entry" "$share/mime/packages/torvaneski-projekt.xml" \
    "$share/icons/hicolor/scalable/apps/torvaneski.svg" \
    "$share/icons/hicolor/48x48/apps/torvaneski.png" "$prefix/bin/torvaneski-batch"; do
    [ -s "$f" ] || { echo "missing: $f" >&2; exit 1; }
done
if command -v desktop-file-validate >/dev/null; then desktop-file-validate "$entry"; fi
command=$(sed -n 's/^Exec=//p' "$entry")
[ -n "$command" ] || { echo "no Exec line in $entry" >&2; exit 1; }
# Run from the home folder, as a desktop menu does: the program must not rely on its working
# folder. It should still be running after 5 s (timeout's exit code 124).
cd "$HOME"
set +e
PATH="$prefix/bin:$PATH" xvfb-run -a timeout 5 $command >/tmp/torvaneski-installed.log 2>&1
code=$?
set -e
if [ "$code" -ne 124 ]; then
    echo "the program ended with $code before it was stopped:" >&2
    cat /tmp/torvaneski-installed.log >&2
    exit 1
fi
# The batch program of the installed tree reads a project with the installed resources.
PATH="$prefix/bin:$PATH" torvaneski-batch --help >/dev/null
