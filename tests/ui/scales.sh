#!/bin/bash
# Runs the scale tests once at each of 125, 150 and 200 %, the scales of
# today's laptops, on a screen of 2560 x 1600: the prefix's LogPixels
# gives the scale, which every Wine process reads as it starts.
#
#   scales.sh SOURCE_DIR PREFIX SCALE_TESTS_EXE
set -uo pipefail

run=$1/tools/wine-run.sh prefix=$2 tests=$3
export GLOMB_SCREEN=2560x1600
trap '"$run" "$prefix" --stop' EXIT
status=0
for dpi in 120 144 192; do
    echo "== at $((dpi * 100 / 96)) % (LogPixels $dpi)"
    "$run" "$prefix" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f \
        >/dev/null || exit 1
    GLOMB_TEST_DPI=$dpi "$run" "$prefix" "$tests" || status=1
done
exit $status
