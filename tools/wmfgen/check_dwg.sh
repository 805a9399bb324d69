#!/usr/bin/env bash
# Checks that LibreCAD reads every .dwg drawing of a folder and draws something of it.
#
#     tools/wmfgen/check_dwg.sh "resources/Zasoby/7 Dokumenty/Rysunki/DWG"
#
# LibreCAD's console converter (dxf2pdf) takes DXF files only, so each drawing is opened in
# LibreCAD itself on a virtual X screen: its notice that DWG support is incomplete is confirmed,
# a warning box means the file could not be read, and once the window carries the file's name a
# screenshot of the drawing area must show the drawing (lines and texts on the black background
# take far more than the grid's dots). Needs librecad, xvfb, xdotool and imagemagick.
set -euo pipefail

if [[ "${1:-}" != --inside ]]; then
    dir=${1:?usage: check_dwg.sh FOLDER}
    home=$(mktemp -d)
    trap 'rm -rf "$home"' EXIT
    # A settings folder of its own: no welcome dialog, no splash screen.
    mkdir -p "$home/.config/LibreCAD"
    printf '[Startup]\nFirstLoad=0\nShowSplash=0\n' >"$home/.config/LibreCAD/LibreCAD.conf"
    # -noreset: the server must not reset (and refuse the next LibreCAD) when one exits.
    HOME=$home xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" "$0" --inside "$dir" "$home"
    exit
fi

dir=$2
shot=$3/screen.png
unset QT_QPA_PLATFORM  # LibreCAD must show its window on the virtual screen
failed=0
count=0
shopt -s nullglob
files=("$dir"/*.dwg)
if ((${#files[@]} == 0)); then
    echo "no .dwg files in $dir" >&2
    exit 1
fi

window() { xdotool search --name "$1" 2>/dev/null | head -1; }

for file in "${files[@]}"; do
    name=$(basename "$file")
    librecad "$file" >"$3/librecad.log" 2>&1 </dev/null &
    pid=$!
    state=timeout
    confirmed=
    # Up to 60 s for the file to open; it takes a second or two.
    for ((i = 0; i < 600; i++)); do
        if ! kill -0 "$pid" 2>/dev/null; then
            state=crashed
            break
        fi
        if w=$(window '^Information$') && [[ -n $w && $w != "$confirmed" ]]; then
            xdotool windowfocus --sync "$w" key Return 2>/dev/null || true
            confirmed=$w  # once: a second Return would reach the drawing's command line
        fi
        if w=$(window '^(Warning|Error|Critical)$') && [[ -n $w ]]; then
            state=unreadable
            break
        fi
        if w=$(window "LibreCAD - \\[$name\\]") && [[ -n $w ]]; then
            state=open
            break
        fi
        sleep 0.1
    done
    drawn=0
    if [[ $state == open ]]; then
        # The drawing area (black) left of the docks; count the pixels that are not dark,
        # until the drawing has been painted.
        for ((i = 0; i < 20; i++)); do
            import -window root -crop 600x640+100+180 +repage "$shot"
            drawn=$(convert "$shot" -colorspace gray -threshold 45% -format '%[fx:round(mean*10000)]' info:)
            ((drawn >= 300)) && break
            sleep 0.1
        done
        ((drawn >= 300)) || state=blank
    fi
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    count=$((count + 1))
    if [[ $state == open ]]; then
        echo "ok    $name ($((drawn / 100)).$(printf '%02d' $((drawn % 100)))% of the area drawn)"
    else
        echo "FAIL  $name: $state" >&2
        grep -a -i "cannot\|error" "$3/librecad.log" >&2 || true
        failed=$((failed + 1))
    fi
done
echo "$count drawings, $failed failed"
((failed == 0))
