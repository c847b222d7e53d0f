#!/bin/sh
# Instructions per processed block, counted by callgrind (stable on a busy machine, where wall
# times are not): Veltrix's whole analysis, libebur128 on the same audio, and one relay, each
# over the benchmark of bench/veltrix_bench that runs it. Needs valgrind and a Release build:
#   scripts/bench-callgrind.sh [build directory, default build/test]
set -eu
BUILD=${1:-build/test}
BENCH="$BUILD/bench/veltrix_bench"
OUT=$(mktemp -d)
trap 'rm -rf "$OUT"' EXIT

# benchmark name, then the function whose calls are the blocks
for case in "veltrixAnalysis CalyxaAudioProcessor::processBlock" \
            "libebur128Loudness ebur128_add_frames_float" \
            "relayProcessBlock CalyxaRelayProcessor::processBlock"; do
    set -- $case
    valgrind --tool=callgrind --callgrind-out-file="$OUT/$1.cg" --toggle-collect="$2*" \
        "$BENCH" --benchmark_filter="^$1" --benchmark_min_time=0.01 >"$OUT/$1.log" 2>&1
    # Everything collected lies inside the function. Callgrind names a function once, on the
    # first "fn=(id) name" or "cfn=(id) name" line, and by "(id)" alone after that; the blocks
    # are the "calls=" counts under each "cfn=" line that names the function.
    awk -v name="$1" -v fn="$2" '
        /^c?fn=\(/ { id = $1; sub(/^c?fn=/, "", id); n = $0
                     if (sub(/^c?fn=\([0-9]+\) /, "", n)) names[id] = n
                     if ($0 ~ /^cfn=/) callee = names[id]
                     next }
        /^calls=/ { if (callee == fn || index(callee, fn "(") == 1) { split($1, c, "="); calls += c[2] } next }
        /^(summary|totals):/ { total = $2 }
        END { printf "%-20s %9.0f instructions per block (%d blocks)\n", name, total / calls, calls }' "$OUT/$1.cg"
done
