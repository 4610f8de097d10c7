#!/bin/sh
# Writes tools/frame-order.txt, the functions the game runs every frame, the busiest first, for the
# linker to lay out side by side (TIDE_FRAME_ORDER in CMakeLists.txt). Between two frames Mesa's
# rasteriser sweeps the caches, so each frame fetches the game's own code again; code spread over
# the whole program costs a frame far more than the same code in a few pages.
#
# It profiles the held splash frame and the scene draw of a benchmark build (Release,
# -DTIDE_BENCH=ON) with perf, and keeps every function of ours seen in those frames. Run it again
# when the frame's code has changed much; a name the list holds that the program no longer has is
# passed over by the linker, and a function missing from the list is only placed as usual. Programs
# already linked keep their layout until they are linked again.
#
# usage: sh tools/frame-order.sh BENCH_BUILD_DIR
set -eu
build=${1:?usage: sh tools/frame-order.sh BENCH_BUILD_DIR}
if ! command -v perf >/dev/null 2>&1; then
    echo "frame-order: needs perf (Debian: apt-get install linux-perf); the build itself does not" >&2
    exit 1
fi
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy

profile() { # program, benchmark filter
    perf record -q -F 6000 --call-graph dwarf,16384 -o "$work/perf.data" \
        "$build/bench/$1" --benchmark_filter="$2" >/dev/null 2>&1
    # One sample a block: its frames, innermost first, as "address symbol (object)".
    perf script -i "$work/perf.data" --no-inline --no-demangle -F ip,sym,dso 2>/dev/null |
        awk -v program="$1" '
            function flush() {
                if (paired) for (i = 1; i <= n; i++) print names[i]
                n = 0; paired = 0
            }
            /^$/ { flush(); next }
            {
                # Inside the benchmark loop, which calls each side of a pair through a std::function.
                if (index($2, "_Function_handler") > 0 && index($2, "BesideBare") > 0) paired = 1
                if (index($NF, "/" program ")") > 0 && $2 != "[unknown]") names[++n] = $2
            }
            END { flush() }'
    rm -f "$work/perf.data"
}

# Only the game's own functions: the benchmarks' loops are not in it.
nm --defined-only "$build/game/HollowRunes" | awk 'NF == 3 && $2 ~ /^[tTwW]$/ { print $3 }' >"$work/game.txt"
{
    profile startup_bench '^splashFrameBesideBare'
    profile scene_bench '^sceneDrawBesideBare/'
} | sort | uniq -c | sort -k1,1nr -k2 | awk '{ print $2 }' >"$work/seen.txt"
awk 'NR == FNR { game[$1] = 1; next } ($1 in game)' "$work/game.txt" "$work/seen.txt" >"$work/order.txt"

count=$(wc -l <"$work/order.txt")
if [ "$count" -lt 50 ]; then
    echo "frame-order: only $count functions seen; is perf allowed (perf_event_paranoid) and the build a benchmark build?" >&2
    exit 1
fi
cp "$work/order.txt" "$here/frame-order.txt"
echo "frame-order: $count functions written to tools/frame-order.txt"
