#!/bin/sh
# Open-ended fuzzing, for a developer looking for new faults (the test command's fuzz stage, which
# only replays, is tools/fuzz-replay.sh). Every fuzz target of a fuzz build, or the ones named,
# runs SECONDS seconds from a random seed, starting from its committed corpus, the build's extra
# seeds (BUILD/fuzz/fuzz_<name>.seeds) and what earlier runs found:
#   - new inputs go to BUILD/fuzz-corpus/<name>/, kept so that the next run goes on from there;
#   - an input that makes a target fail lands in BUILD/fuzz-findings/<name>/.
# Fix the fault, then copy the input into fuzz/corpus/<name>/ under a name that says what it
# found: from then on the test command replays it.
# Usage: tools/fuzz.sh BUILD_DIR [SECONDS] [TARGET...]   (e.g. tools/fuzz.sh build-ci 300 fuzz_truetype)
set -e
BUILD="$1"
SECONDS_EACH="${2:-60}"
[ -n "$BUILD" ] || { echo "usage: tools/fuzz.sh BUILD_DIR [SECONDS] [TARGET...]"; exit 2; }
shift
[ $# -gt 0 ] && shift
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
BUILD="$(cd "$BUILD" && pwd)"

named=""
if [ $# -gt 0 ]; then
    named=1
    targets=""
    for name in "$@"; do targets="$targets $BUILD/fuzz/$name"; done
else
    targets="$BUILD/fuzz/fuzz_*"
fi

failed=""
found=0
for target in $targets; do
    if [ ! -f "$target" ] || [ ! -x "$target" ]; then
        # A target named on the command line must be there; the pattern may match nothing.
        if [ -n "$named" ]; then
            echo "fuzz: $(basename "$target") is not built"
            failed="$failed $(basename "$target")"
        fi
        continue
    fi
    found=1
    name=$(basename "$target")
    grown="$BUILD/fuzz-corpus/${name#fuzz_}"
    findings="$BUILD/fuzz-findings/${name#fuzz_}"
    log="$BUILD/fuzz-findings/${name#fuzz_}.log"
    mkdir -p "$grown" "$findings"
    if [ -f "$target.seeds" ]; then
        while IFS= read -r seed; do
            if [ -f "$seed" ]; then cp "$seed" "$grown/seed-$(basename "$seed")"; fi
        done <"$target.seeds"
    fi
    # New inputs are written to the first folder only; the committed corpus is read, never changed.
    set -- "$grown"
    if [ -d "$ROOT/fuzz/corpus/${name#fuzz_}" ]; then set -- "$@" "$ROOT/fuzz/corpus/${name#fuzz_}"; fi
    echo "fuzz: $name for ${SECONDS_EACH}s"
    if "$target" -max_total_time="$SECONDS_EACH" -timeout=60 -rss_limit_mb=2048 -malloc_limit_mb=2048 \
        -print_final_stats=1 -artifact_prefix="$findings/" "$@" >"$log" 2>&1; then
        grep -o 'DONE .*corp: [^ ]*' "$log" | tr -s ' ' | sed "s/^DONE/fuzz: $name:/"
    else
        tail -60 "$log"
        echo "fuzz: $name FAILED; the input is in $findings/ (the whole output in $log)"
        failed="$failed $name"
    fi
done
[ "$found" = 1 ] || echo "fuzz: no targets built in $BUILD"
if [ -n "$failed" ]; then
    echo "fuzz: failed:$failed"
    exit 1
fi
