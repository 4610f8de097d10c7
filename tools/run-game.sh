#!/bin/sh
# Installs what is needed, builds the game and starts it on the placeholder sample data.
set -e
cd "$(dirname "$0")/.."
sh tools/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)"
if [ -x build/game/HollowRunes ]; then
    [ -x build/tools/make-sample-data ] && build/tools/make-sample-data sample-data
    exec build/game/HollowRunes "$@"
fi
echo "run-game: the engine and its libraries are built; the game program itself is not part of this build yet."
