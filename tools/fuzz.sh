#!/usr/bin/env bash
# Fuzzes the readers of the files a user may replace with libFuzzer: the project file reader
# (target "project"), the drawing loader ("wmf") and the RTF reader ("rtf").
#
#   tools/fuzz.sh [SECONDS] [ARGS...]          the three targets in turn, sharing SECONDS
#   tools/fuzz.sh TARGET [SECONDS] [ARGS...]   one target for SECONDS
#
# SECONDS defaults to 30. Builds the fuzz targets with clang, AddressSanitizer and UBSan into
# build-fuzz/, runs each on a copy of its seeds (saved projects, the shipped drawings, the shipped
# RTF files) and prints the figures of each run. Further arguments go to libFuzzer. Exits non-zero
# when a run finds an input that crashes a reader or that it handles wrongly; the input is kept in
# build-fuzz/findings/TARGET/.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
all_targets=(project wmf rtf)

targets=("${all_targets[@]}")
if [ $# -gt 0 ] && [[ " ${all_targets[*]} " == *" $1 "* ]]; then
    targets=("$1")
    shift
fi
seconds=${1:-30}
shift || true
if [ ${#targets[@]} -gt 1 ]; then
    per_target=$(((seconds + ${#targets[@]} - 1) / ${#targets[@]}))
else
    per_target=$seconds
fi
"$here/tools/install-deps.sh"

build="$here/build-fuzz"
flags="-g -O1 -fno-omit-frame-pointer -fsanitize=fuzzer-no-link,address,undefined"
flags+=" -fno-sanitize-recover=undefined"
CC=clang CXX=clang++ cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE= -DCMAKE_CXX_FLAGS="$flags" \
    -DTORVANESKI_FUZZ=ON -DTORVANESKI_WITH_UI=OFF >/dev/null
binaries=()
for t in "${targets[@]}"; do
    case $t in
    project) binaries+=(project_reader_fuzz) ;;
    *) binaries+=("${t}_fuzz") ;;
    esac
done
cmake --build "$build" --target "${binaries[@]}" -j "$(nproc)"

# The seeds of a target, and the libFuzzer options that suit its files: the project seeds are
# about 8 KB and the reader refuses files of more than 1 MiB before reading them; the drawings are
# up to 27 KB. The RTF files are up to 27 KB too, but reading one that large takes some 10 ms
# with the sanitizers: inputs are kept to 4 KB, enough for every construct the reader knows.
seeds() {
    case $1 in
    project) find "$here/tests/fuzz/corpus/project" -type f ;;
    wmf)
        find "$here/resources/Zasoby/7 Dokumenty/Rysunki/WMF" -name '*.wmf'
        find "$here/tests/render/data/wmf-findings" -name '*.wmf'
        ;;
    rtf) find "$here/resources/Zasoby" -name '*.rtf' ;;
    esac
}
options() {
    case $1 in
    project) opts=(-max_len=16384 "-dict=$here/tests/fuzz/project.dict") ;;
    wmf) opts=(-max_len=32768) ;;
    rtf) opts=(-max_len=4096 "-dict=$here/tests/fuzz/rtf.dict") ;;
    esac
}

failed=()
summary=()
for i in "${!targets[@]}"; do
    t=${targets[$i]}
    # Each run grows a copy of the seeds; the seeds themselves stay as they are.
    corpus="$build/corpus/$t"
    findings="$build/findings/$t"
    log="$build/fuzz-$t.log"
    rm -rf "$corpus"
    mkdir -p "$corpus" "$findings"
    while IFS= read -r seed; do
        cp "$seed" "$corpus/"
    done < <(seeds "$t")

    echo "=== $t: $per_target s"
    options "$t"
    status=0
    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
        LSAN_OPTIONS="suppressions=$here/tests/fuzz/lsan.supp:print_suppressions=0" \
        "$build/tests/fuzz/${binaries[$i]}" \
        -max_total_time="$per_target" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
        "${opts[@]}" -artifact_prefix="$findings/" "$@" "$corpus" 2>&1 | tee "$log" ||
        status=$?
    runs=$(grep -Eo 'Done [0-9]+ runs in [0-9]+ second\(s\)' "$log" | tail -1 || true)
    summary+=("$t: ${runs:-no figures}, corpus $(find "$corpus" -type f | wc -l) files")
    [ "$status" -eq 0 ] || failed+=("$t")
done

echo "---"
printf '%s\n' "${summary[@]}"
if [ ${#failed[@]} -gt 0 ]; then
    echo "fuzz.sh: a reader failed on an input (${failed[*]}); see $build/findings/" >&2
    exit 1
fi
