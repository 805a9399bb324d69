#!/usr/bin/env bash
# Checks an installed tree (PREFIX): the desktop entry, the icon and the project file type are
# where desktops look for them, and the command line of the desktop entry starts the program,
# which finds its resource folder and shows its window on a virtual screen until it is ended.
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
command=${command//%[fFuUick]/} # the entry's field codes: no file is opened here
[ -n "$command" ] || { echo "no Exec line in $entry" >&2; exit 1; }
log=$(mktemp)
trap 'rm -f "$log"' EXIT
# Run from the home folder, as a desktop menu does: the program must not rely on its working
# folder. On the virtual screen: wait up to 30 s for the program's window to be shown, let it
# run 3 s more, check that it still runs, then end it. The program draws on the virtual screen,
# whatever platform the tests around it use.
cd "$HOME"
unset QT_QPA_PLATFORM
set +e
# shellcheck disable=SC2016,SC2086 # the script is single-quoted; the command splits into words
PATH="$prefix/bin:$PATH" xvfb-run -a bash -c '
    log=$1
    shift
    "$@" >"$log" 2>&1 &
    pid=$!
    for _ in $(seq 150); do
        kill -0 "$pid" 2>/dev/null || { echo "the program ended before it showed a window" >&2; exit 1; }
        xdotool search --onlyvisible --classname "^torvaneski$" >/dev/null 2>&1 && break
        sleep 0.2
    done
    xdotool search --onlyvisible --classname "^torvaneski$" >/dev/null 2>&1 ||
        { echo "the program showed no window within 30 s" >&2; kill "$pid"; exit 1; }
    sleep 3
    kill -0 "$pid" 2>/dev/null || { echo "the program ended after it showed its window" >&2; exit 1; }
    kill "$pid"
    wait "$pid"
    exit 0
' check-installed "$log" $command
code=$?
set -e
if [ "$code" -ne 0 ]; then
    echo "the installed program did not run from its desktop entry; its output:" >&2
    cat "$log" >&2
    exit 1
fi
# The batch program of the installed tree starts with the installed libraries.
PATH="$prefix/bin:$PATH" torvaneski-batch --help >/dev/null
