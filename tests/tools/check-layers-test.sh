#!/bin/sh
# Runs tools/check-layers.sh over small trees, one case a row: the file written, what it includes,
# and the breach the check must report (empty: the tree must pass).
set -u
CHECK="$1"
fail=0
run_case() {
    name="$1" file="$2" line="$3" expected="$4"
    tree=$(mktemp -d)
    mkdir -p "$tree/$(dirname "$file")"
    printf '%s\n' "$line" >"$tree/$file"
    output=$(sh "$CHECK" "$tree" 2>&1)
    status=$?
    if [ -z "$expected" ]; then
        if [ $status -ne 0 ]; then
            echo "FAIL $name: expected a pass, got status $status: $output"
            fail=1
        fi
    else
        if [ $status -eq 0 ]; then
            echo "FAIL $name: expected a breach, the check passed"
            fail=1
        elif ! printf '%s\n' "$output" | grep -qF "$expected"; then
            echo "FAIL $name: expected \"$expected\", got: $output"
            fail=1
        fi
    fi
    rm -rf "$tree"
}
run_case "framework includes the application" framework/A.cpp '#include "app/TideAppBase.h"' \
    'framework/A.cpp:1: framework includes "app/TideAppBase.h" from the higher layer app'
run_case "framework includes the core" framework/A.cpp '#include "core/Profile.h"' ''
run_case "core includes the framework" core/A.h '#include "framework/Widget.h"' \
    'core/A.h:1: core includes "framework/Widget.h" from the higher layer framework'
run_case "scenes include the game" scenes/A.cpp '#include "game/VelkorApp.h"' \
    'scenes/A.cpp:1: scenes includes "game/VelkorApp.h" from the higher layer game'
run_case "a chapter includes another" content/chapter1/A.cpp '#include "content/chapter2/B.h"' \
    'content/chapter1/A.cpp:1: content/chapter1 includes "content/chapter2/B.h" from the higher layer content/chapter2'
run_case "the game includes every layer" game/A.cpp '#include "content/bonus/B.h"' ''
run_case "engine and its OpenGL back end share a library" engine/A.cpp '#include "engine/gl/KWindowGL.h"' ''
run_case "a framework test includes the application" tests/framework/ATest.cpp '#include "app/QuenApp.h"' \
    'tests/framework/ATest.cpp:1: framework includes "app/QuenApp.h" from the higher layer app'
run_case "a test includes its support" tests/framework/ATest.cpp '#include "tests/support/TempDir.h"' ''
run_case "SDL outside the platform" engine/A.cpp '#include <SDL.h>' \
    'engine/A.cpp:1: system header <SDL.h> outside the platform layer'
run_case "POSIX outside the platform" framework/A.cpp '#  include <unistd.h>' \
    'framework/A.cpp:1: system header <unistd.h> outside the platform layer'
run_case "SDL in the platform" platform/A.cpp '#include <SDL2/SDL.h>' ''
run_case "OpenGL in the back end" engine/gl/A.cpp '#include <GL/gl.h>' ''
run_case "OpenGL outside the back end" framework/A.cpp '#include <GL/gl.h>' \
    'framework/A.cpp:1: OpenGL header <GL/gl.h> outside the OpenGL back end'
run_case "a test may use POSIX" tests/framework/ATest.cpp '#include <sys/wait.h>' ''
exit $fail
