#!/bin/sh
# Installs what is needed, builds the game and starts it on the placeholder sample data.
#
# The game reads its files (res/, splashes.xml ...) from the folder of its executable, exactly as
# it does with the real data. The sample tree is written once to sample-data/ and each of its
# top-level entries is linked beside build/game/HollowRunes; whatever is already there as a real
# file or folder (the real data, copied in by hand) is left alone and wins.
# JOBS sets the number of parallel build jobs (every core by default).
set -e
cd "$(dirname "$0")/.."
sh tools/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
# Only the game and the sample-data tool: the test suite (tools/test.sh) is not needed to play.
cmake --build build --target HollowRunes make-sample-data -j "${JOBS:-$(nproc)}"
if [ ! -x build/game/HollowRunes ]; then
    echo "run-game: the engine and its libraries are built; the game program itself is not part of this build yet."
    exit 1
fi
# Written again when it is missing, or older than the sample-data tool or the scene descriptions.
if [ ! -f sample-data/.written ] ||
    [ -n "$(find build/tools/make-sample-data tools/sample-scenes -newer sample-data/.written 2>/dev/null)" ]; then
    echo "run-game: writing the placeholder data to sample-data/"
    build/tools/make-sample-data sample-data
    touch sample-data/.written
fi
for entry in sample-data/* ; do
    target="build/game/$(basename "$entry")"
    if [ -e "$target" ] && [ ! -L "$target" ]; then
        continue
    fi
    ln -sfn "$(pwd)/$entry" "$target"
done
exec build/game/HollowRunes "$@"
