#!/bin/sh
# Instructions per processed block, counted by callgrind (stable on a busy machine, where wall
# times are not): Veltrix's whole analysis, libebur128 on the same audio, and one relay, each
# over the benchmark of bench/veltrix_bench that runs it; then the editor's work per timer tick
# on the single-channel and multi-track pages, per multi-track reload, per full-frame paint
# of the single-channel page and of the multi-track page with a short and a 10 MB relay-group
# name, per opening and paint of that group's rename dialog, and per tick and per full paint of
# the relay's window with a short and a 10 MB track name. Needs valgrind and a Release build:
#   scripts/bench-callgrind.sh [build directory, default build/test]
set -eu
BUILD=${1:-build/test}
BENCH="$BUILD/bench/veltrix_bench"
OUT=$(mktemp -d)
trap 'rm -rf "$OUT"' EXIT

# benchmark name, then the function whose calls are the blocks, then "display" for a benchmark
# that opens windows: it runs on an X display of its own.
for case in "veltrixAnalysis CalyxaAudioProcessor::processBlock" \
            "libebur128Loudness ebur128_add_frames_float" \
            "relayProcessBlock CalyxaRelayProcessor::processBlock" \
            "editorTick/single editorbench::Session::tick" \
            "editorTick/multitrack editorbench::Session::tick" \
            "refreshMultiTrack CalyxaAudioProcessorEditor::refreshMultiTrack" \
            "editorPaint/single editorbench::Session::paint" \
            "editorPaint/single_hud editorbench::Session::paint" \
            "editorPaintWithGroupName/short editorbench::Session::paint" \
            "editorPaintWithGroupName/10MB editorbench::Session::paint" \
            "relayEditorTick/short CalyxaRelayEditor::timerCallback" \
            "relayEditorTick/10MB CalyxaRelayEditor::timerCallback" \
            "relayEditorPaint/short relaybench::paintWindow" \
            "relayEditorPaint/10MB relaybench::paintWindow" \
            "renameDialogWithGroupName/short editorbench::Session::openRenameDialog display" \
            "renameDialogWithGroupName/10MB editorbench::Session::openRenameDialog display"; do
    set -- $case
    file=$(echo "$1" | tr / -)
    display=
    if [ "${3:-}" = display ]; then
        display="$(dirname "$0")/with-display.sh"
    fi
    $display valgrind --tool=callgrind --callgrind-out-file="$OUT/$file.cg" --toggle-collect="$2*" \
        "$BENCH" --benchmark_filter="^$1(/min_time.*)?\$" --benchmark_min_time=0.01 >"$OUT/$file.log" 2>&1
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
        END { printf "%-26s %11.0f instructions per call (%d calls)\n", name, total / calls, calls }' "$OUT/$file.cg"
done
