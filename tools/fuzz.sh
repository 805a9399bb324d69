#!/usr/bin/env bash
# Fuzzes the project file reader with libFuzzer for the given seconds (default 30): builds the
# fuzz target with clang, AddressSanitizer and UBSan into build-fuzz/, runs it on a copy of the
# seed corpus (tests/fuzz/corpus/project) with the dictionary of the file's names and prints the
# figures of the run. Further arguments go to libFuzzer. Exits non-zero when the run finds a file
# that crashes the reader or that it handles wrongly; the input is kept in build-fuzz/findings/.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-30}
shift || true
"$here/tools/install-deps.sh"

build="$here/build-fuzz"
flags="-g -O1 -fno-omit-frame-pointer -fsanitize=fuzzer-no-link,address,undefined"
flags+=" -fno-sanitize-recover=undefined"
CC=clang CXX=clang++ cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE= -DCMAKE_CXX_FLAGS="$flags" \
    -DTORVANESKI_FUZZ=ON -DTORVANESKI_WITH_UI=OFF >/dev/null
cmake --build "$build" --target project_reader_fuzz -j "$(nproc)"

# The run grows a copy of the seeds; the committed seeds stay as they are.
corpus="$build/corpus"
findings="$build/findings"
rm -rf "$corpus"
mkdir -p "$corpus" "$findings"
cp "$here"/tests/fuzz/corpus/project/* "$corpus/"

log="$build/fuzz.log"
status=0
# The seeds are about 8 KB: twice that leaves room to grow them, and the reader refuses files of
# more than 1 MiB before reading them.
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 "$build/tests/fuzz/project_reader_fuzz" \
    -max_total_time="$seconds" -max_len=16384 -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -dict="$here/tests/fuzz/project.dict" -artifact_prefix="$findings/" "$@" "$corpus" \
    2>&1 | tee "$log" || status=$?

echo "---"
grep -Eo 'Done [0-9]+ runs in [0-9]+ second\(s\)' "$log" | tail -1 || true
grep -E '^#[0-9]+' "$log" | tail -1 || true
echo "corpus: $(find "$corpus" -type f | wc -l) files"
if [ "$status" -ne 0 ]; then
    echo "fuzz.sh: the reader failed on an input (exit $status); see $findings/" >&2
    exit 1
fi
