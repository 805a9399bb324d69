#!/usr/bin/env bash
# Starts or stops the headless LibreOffice the documentation tests share:
#   test-office.sh start DIR PIPE   an office with its own profile in DIR, listening on PIPE;
#                                   waits until it answers (at most 60 s)
#   test-office.sh stop DIR PIPE    ends that office by its process id (its process group)
set -euo pipefail
action=$1 dir=$2 pipe=$3
soffice=/usr/lib/libreoffice/program/soffice
stop_office() {
    if [ -f "$dir/office.pid" ]; then
        pid=$(cat "$dir/office.pid")
        kill -TERM -- "-$pid" 2>/dev/null || true
        for _ in $(seq 100); do
            kill -0 -- "-$pid" 2>/dev/null || break
            sleep 0.1
        done
        kill -KILL -- "-$pid" 2>/dev/null || true
        rm -f "$dir/office.pid"
    fi
}
case "$action" in
start)
    # An office left by an interrupted run holds the profile: it goes first (found by the
    # profile folder, which is this build's own).
    stop_office
    for pid in $(pgrep -f "UserInstallation=file://$dir/profile" || true); do
        kill -KILL "$pid" 2>/dev/null || true
    done
    # A fresh profile each time: one left by a killed office may keep a new one from starting.
    rm -rf "$dir/profile"
    mkdir -p "$dir"
    socket="/tmp/OSL_PIPE_$(id -u)_$pipe"
    rm -f "$socket" # left by an office that was killed
    # A new session, so that the office and every process it starts end together.
    setsid "$soffice" --headless --invisible --nologo --norestore --nodefault --nolockcheck \
        "-env:UserInstallation=file://$dir/profile" \
        "--accept=pipe,name=$pipe;urp;StarOffice.ComponentContext" \
        >"$dir/office.log" 2>&1 &
    echo $! >"$dir/office.pid"
    # The office listens once its pipe socket exists.
    for _ in $(seq 600); do
        if [ -S "$socket" ]; then exit 0; fi
        sleep 0.1
    done
    echo "LibreOffice did not start listening on $pipe" >&2
    exit 1
    ;;
stop)
    stop_office
    ;;
esac
