#!/bin/sh
# Runs every fuzz target of a fuzz build for a few seconds each, from its seed corpus.
# Usage: tools/fuzz.sh BUILD_DIR SECONDS
set -e
BUILD="$1"
SECONDS_EACH="${2:-10}"
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
found=0
for target in "$BUILD"/fuzz/fuzz_*; do
    [ -x "$target" ] || continue
    found=1
    name=$(basename "$target")
    corpus=$(mktemp -d)
    seeds="$ROOT/fuzz/corpus/${name#fuzz_}"
    [ -d "$seeds" ] && cp -r "$seeds"/. "$corpus"/
    echo "fuzz: $name for ${SECONDS_EACH}s"
    "$target" -max_total_time="$SECONDS_EACH" -rss_limit_mb=2048 -print_final_stats=0 "$corpus" \
        >"$corpus.log" 2>&1 || { tail -60 "$corpus.log"; rm -rf "$corpus" "$corpus.log"; exit 1; }
    rm -rf "$corpus" "$corpus.log"
done
[ "$found" = 1 ] || echo "fuzz: no targets built"
