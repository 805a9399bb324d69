#!/usr/bin/env bash
# Checks of the source tree that the compiler does not make:
#   layers     a file of a layer includes only headers of the layers it may use (the table below);
#   format     every C++ file is as clang-format (.clang-format) writes it;
#   shell      shellcheck finds no error in the scripts of tools/ and .ci/run;
#   positions  nothing in src/ or app/ reaches a step's inputs, results or notes by position.
#
#   tools/check-repo.sh [SOURCE_DIR]     (CTest runs it as "repo_checks")
#
# Every fault is printed as FILE:LINE: what is wrong; the exit status is 1 when any check fails.
# The tools come from packages.txt (tools/install-deps.sh): a missing tool is a failure too.
set -uo pipefail
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
cd "$root" || { echo "check-repo: no source folder $root" >&2; exit 1; }

failed=()
fault() { printf '%s\n' "$*" >&2; }

# --- layers ---------------------------------------------------------------------------------
# What a source file of each layer may include, by the first folder of the included path
# ("calc/step.h" is of the layer calc). Dependencies point one way:
#   ui -> (render, docs, project, report) -> calc -> selection -> core
# render, docs and project do not include each other; report draws with render. Nothing but the
# window program includes ui; the batch program uses everything else.
layers=(core selection calc project render report docs ui)
declare -A may_include=(
    [core]="core"
    [selection]="core selection"
    [calc]="core selection calc"
    [project]="core selection calc project"
    [render]="core selection calc render"
    [report]="core selection calc render report"
    [docs]="core selection calc docs"
    [ui]="core selection calc project render report docs ui"
    [app/batch_main.cpp]="core selection calc project render report docs"
    [app]="core selection calc project render report docs ui"
)

check_layers() {
    local ok=0 dir layer file line path first
    for dir in src/*/; do
        layer=$(basename "$dir")
        if [ -z "${may_include[$layer]+set}" ]; then
            fault "$dir: a layer missing from the include table of tools/check-repo.sh"
            ok=1
        fi
    done
    for file in src/*.cpp src/*.h; do
        [ -e "$file" ] || continue
        fault "$file: a source file outside every layer; put it into the folder of its layer"
        ok=1
    done
    while IFS=: read -r file line path; do
        case $file in
        src/*)
            layer=${file#src/}
            layer=${layer%%/*}
            ;;
        app/*)
            layer=app
            [ -n "${may_include[$file]+set}" ] && layer=$file
            ;;
        esac
        [ -n "${may_include[$layer]+set}" ] || continue
        first=${path%%/*}
        if [[ $path == ../* || $path == */../* ]]; then
            fault "$file:$line: includes \"$path\" by a relative path; name it from src/ (layer/file.h)"
            ok=1
        elif [[ " ${layers[*]} " == *" $first "* && $path == */* ]]; then
            if [[ " ${may_include[$layer]} " != *" $first "* ]]; then
                fault "$file:$line: $layer may not include \"$path\" (layer $first); it may include: ${may_include[$layer]}"
                ok=1
            fi
        fi
    done < <(grep -rnoE --include='*.cpp' --include='*.h' '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"][^>"]+' src app |
        sed -E 's/^([^:]+):([0-9]+):.*[<"]/\1:\2:/')
    return $ok
}

# --- format ---------------------------------------------------------------------------------
check_format() {
    command -v clang-format >/dev/null || {
        fault "clang-format is not installed (tools/install-deps.sh installs it)"
        return 1
    }
    local dirs=() d out
    for d in src app tests bench fuzz; do
        [ -d "$d" ] && dirs+=("$d")
    done
    # clang-format names each file and line that differs ("FILE:LINE:COL: error: code should be
    # clang-formatted").
    out=$(find "${dirs[@]}" -type f \( -name '*.cpp' -o -name '*.h' \) -print0 | sort -z |
        xargs -0 -P2 -n16 clang-format --dry-run --Werror 2>&1)
    local rc=$?
    if [ $rc -ne 0 ]; then
        grep -E '^[^ ]+:[0-9]+:[0-9]+: error' <<<"$out" | sort -t: -k1,1 -k2,2n -k3,3n >&2 ||
            printf '%s\n' "$out" >&2
        fault "format: run clang-format -i on the files above"
        return 1
    fi
}

# --- shell scripts --------------------------------------------------------------------------
check_shell() {
    command -v shellcheck >/dev/null || {
        fault "shellcheck is not installed (tools/install-deps.sh installs it)"
        return 1
    }
    local out
    if ! out=$(shellcheck -S error -f gcc tools/*.sh .ci/run 2>&1); then
        printf '%s\n' "$out" >&2
        return 1
    fi
}

# --- positional references to step inputs, results and notes --------------------------------
check_positions() {
    local out
    out=$(grep -rnE 'inputs\[[0-9]+\]|\bin\[[0-9]+\]|fx::input\([0-9]+\)|results\[[0-9]+\]|notes\[[0-9]+\]' \
        src app)
    if [ -n "$out" ]; then
        printf '%s\n' "$out" | sed 's/$/   <- reach it by key or named member, not by position/' >&2
        return 1
    fi
}

for check in layers format shell positions; do
    if ! "check_$check"; then
        failed+=("$check")
    fi
done

if [ ${#failed[@]} -gt 0 ]; then
    echo "check-repo: FAILED: ${failed[*]}" >&2
    exit 1
fi
echo "check-repo: layers, format, shell and positions are in order"
