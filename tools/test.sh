#!/usr/bin/env bash
# Installs what is missing, builds and runs every test (widget tests on the offscreen platform),
# then the tests labelled "locale" again under the Polish locale.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/tools/install-deps.sh"
"$here/tools/build.sh"
cd "$here/build"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$(nproc)"
# Once more as on a Polish desktop: every test of what formats or reads numbers, the window and the
# batch program included.
LC_ALL=pl_PL.UTF-8 QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$(nproc)" -L locale
