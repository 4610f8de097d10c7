#!/bin/sh
# The test command (.ci/run calls it). Installs what is needed, then:
#   0. checks that every include keeps to its layer (tools/check-layers.sh);
#   1. builds everything with clang under AddressSanitizer and UndefinedBehaviorSanitizer (build-ci),
#      the libFuzzer targets included: the game's code optimised (-O1), the test programs' own files
#      not (their long test bodies take the optimiser far longer than they take to run), line
#      tables only for the sanitizers' reports, linked by lld;
#   2. replays each fuzz target's corpus and makes a fixed number of mutations from a fixed seed
#      (tools/fuzz-replay.sh, a target per core), so that this stage gives the same result on every
#      run; open-ended fuzzing, which looks for new faults, is tools/fuzz.sh;
#   3. runs the test suite there, a process per suite (per test for the monkeys), the monkeys over
#      every scene and close-up included; sanitizer findings are fatal;
#   4. builds the optimised gcc build the run command uses (build, as tools/run-game.sh makes it:
#      the game and the sample-data tool) and, in it, the content's play tests (play_tests: the
#      locations' saved-step tables and visits, the mini-games and searches played to their ends,
#      the chapters' playthrough), which play several times faster there than under the sanitizers
#      (their own files unoptimised, as in build-ci); the other tests, the other tools and the
#      benchmarks are built once, in build-ci. This build starts with step 1 and runs beside steps
#      1 to 3 at the lowest priority, on the cores they leave idle; its output is shown after step 3;
#   5. runs the play tests there: the chapters' playthroughs, interrupted or not, the locations'
#      saved-step tables and the layout check (which reads the window back) through ctest (a process
#      each, the parts in their order), and beside them, at the lowest priority, every other play
#      suite once, all together in one shuffled order of a fixed seed;
#   6. runs the tests that start the game program (suites "GameRun", "Main" and the "XServer..."
#      plays) on that build's program, on a real X server as a player's desktop has it (Xvfb, no
#      window manager): a real window, real message boxes, real input; any window but the game's
#      fails a test. What only breaks in the player's build, or on a real display, shows here. This
#      stage runs beside step 5 (its tests mostly wait for the program), its output shown after it;
#   7. prints the time of each stage and the twenty slowest tests.
# JOBS sets the number of parallel jobs (every core by default); TIDE_SKIP_FUZZ=1 leaves step 2 out.
set -e
cd "$(dirname "$0")/.."
ROOT="$(pwd)"

JOBS="${JOBS:-$(nproc)}"
export JOBS
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1:strict_string_checks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"

# The player's build alone, as the command below starts it beside its first stages: RelWithDebInfo
# with the system's gcc (CC and CXX count only when the folder is first configured, exactly as for
# tools/run-game.sh, which leaves the compiler to CMake), the game, the sample-data tool and the play
# tests. Writes the time it ended to the file named after the option.
if [ "$1" = "--release-build" ]; then
    status=0
    CC=gcc CXX=g++ cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTIDE_TESTS=ON \
        -DTIDE_PLAY_TESTS=ON "-DTIDE_TEST_COMPILE_OPTIONS=-O0;-g0;-Wno-subobject-linkage;-Wno-missing-field-initializers" \
        >/dev/null || status=$?
    [ "$status" -ne 0 ] || cmake --build build --target HollowRunes make-sample-data play_tests -j "$JOBS" || status=$?
    date +%s >"$2"
    exit "$status"
fi

# Each stage's time and every test's line of ctest's output, for the summary at the end, which is
# printed whether the run passes or fails.
record="$(mktemp -d)"
started=$(date +%s)
summary() {
    status=$?
    echo
    echo "test command: stage times (s)"
    [ -f "$record/stages" ] && cat "$record/stages"
    echo "  total $(($(date +%s) - started))"
    if ls "$record"/ctest-*.log >/dev/null 2>&1; then
        echo "test command: the twenty slowest tests (s)"
        # "  12/345 Test  #67: Suite.Name ......   Passed   12.34 sec"
        cat "$record"/ctest-*.log | awk '/ Test +#[0-9]+: / && / sec$/ {
            for (i = 1; i <= NF; ++i) if ($i ~ /^#[0-9]+:$/) name = $(i + 1);
            printf "%10.2f  %s\n", $(NF - 1), name }' | sort -rn | head -20
    fi
    # What a stage started and has not ended yet (the test command was stopped in it): process ids
    # and process groups ("-ID"), which only the system's kill takes (dash's has no "--").
    # Each list is a stage's or a background job's own, removed when it has ended.
    for list in "$record"/leftovers*; do
        [ -f "$list" ] || continue
        while read -r leftover; do
            env kill -KILL -- "$leftover" 2>/dev/null || true
        done <"$list"
    done
    rm -rf "$record"
    exit $status
}
trap summary EXIT
trap 'exit 130' INT TERM
stage() {
    name="$1"
    shift
    t0=$(date +%s)
    "$@"
    echo "  $name $(($(date +%s) - t0))" >>"$record/stages"
}

stage setup sh tools/setup.sh
stage layers sh tools/check-layers.sh

# The run command's build: RelWithDebInfo with the system's gcc (CC and CXX count only when the
# folder is first configured, exactly as for tools/run-game.sh, which leaves the compiler to CMake),
# and the play tests in it. It runs beside the sanitizer build, the fuzz replay and the sanitizer
# tests, at the lowest priority: it takes the cores they leave idle (a link that waits for its
# inputs, a test that waits for a child program or a timer) and little else, so they take as long
# as alone, and it is mostly built when they end. Its own process group, under a bound, so that the
# end of the command ends it too.
release_log="$record/release-build.log"
release_started=$(date +%s)
nice -n 19 timeout -k 30 3600 sh tools/test.sh --release-build "$record/release-ended" >"$release_log" 2>&1 &
release=$!
echo "-$release" >"$record/leftovers-release"

# The stack-use-after-return check is never turned on here (ASAN_OPTIONS above leaves it off), so its
# instrumentation, which every function with locals would otherwise carry, is not compiled in.
# One clang build serves both: the tests under the sanitizers, and the libFuzzer targets (the
# layers the fuzz targets read with carry the fuzzers' coverage hooks, which the tests do not
# notice; the content, the tests and the rest carry none).
sanitizer_build() {
    cmake -S . -B build-ci -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
        "-DCMAKE_C_FLAGS_DEBUG=-O1 -gline-tables-only -fsanitize-address-use-after-return=never" \
        "-DCMAKE_CXX_FLAGS_DEBUG=-O1 -gline-tables-only -fsanitize-address-use-after-return=never" \
        -DTIDE_TEST_COMPILE_OPTIONS=-O0 \
        -DCMAKE_EXE_LINKER_FLAGS=-fuse-ld=lld -DCMAKE_SHARED_LINKER_FLAGS=-fuse-ld=lld \
        -DTIDE_SANITIZE=ON -DTIDE_FUZZ=ON -DTIDE_TESTS=ON -DTIDE_PLAY_TESTS=OFF -DTIDE_BENCH=ON >/dev/null
    cmake --build build-ci -j "$JOBS"
}
stage sanitizer-build sanitizer_build

if [ "${TIDE_SKIP_FUZZ:-0}" != "1" ]; then
    stage fuzz-replay sh tools/fuzz-replay.sh build-ci
fi

# The tests that start the game program hold its single-instance name, which is the machine's (an
# abstract socket's, seen by every process of one network namespace). Where the system allows it the
# test stages run in a network namespace of their own, so that another test command or a copy of the
# game someone runs on this machine neither takes the name from them nor is found by them.
isolated=""
unshare -n true 2>/dev/null && isolated="unshare -n"
stage sanitizer-tests $isolated ctest --test-dir build-ci --output-on-failure -j "$JOBS" --timeout 600 \
    --output-log "$record/ctest-sanitizers.log"

# The player's build and its play tests: its output and how it ended, waited for before the play tests.
wait_release_build() {
    release_status=0
    wait "$release" || release_status=$?
    rm -f "$record/leftovers-release"
    cat "$release_log"
    if [ "$release_status" -eq 124 ] || [ "$release_status" -eq 137 ]; then
        echo "test command: the gcc build did not end within its hour (it ran at the lowest priority beside the stages before it)"
    fi
    ended=$(cat "$record/release-ended" 2>/dev/null || date +%s)
    echo "  release-build $((ended - release_started)) (beside the stages before it)" >>"$record/stages"
    return "$release_status"
}
stage release-build-wait wait_release_build

# The tests that start the game program, on the program of the player's build, on a real X server:
# one Xvfb for the stage, whose display the tests find in TIDE_TEST_X_DISPLAY (the X server suites
# start servers of their own beside it). The tests run in a process group of their own under a
# bound on the whole stage; whatever of it is left when they end (a program or an X server a killed
# test started) is ended by that group, and the stage's server by its process id. They run in a
# network namespace of their own where the system allows it, as the sanitizer tests do.
export TIDE_GAME_PROGRAM="$ROOT/build/game/HollowRunes"
x_server_program_tests() {
    xdir="$(mktemp -d)"
    # A display number of its own, named outright: a server started so takes the display's lock file,
    # which keeps the servers the X server suites start (each picking the first free number from inside
    # the tests' network namespace, where the stage's abstract socket is not seen) off its number.
    display=20
    while [ -e "/tmp/.X$display-lock" ] || [ -e "/tmp/.X11-unix/X$display" ]; do
        display=$((display + 1))
    done
    Xvfb ":$display" -screen 0 1920x1080x24 -nolisten tcp >"$xdir/xvfb.log" 2>&1 &
    xvfb=$!
    echo "$xvfb" >>"$record/leftovers"
    tries=0
    while [ ! -S "/tmp/.X11-unix/X$display" ] && [ $tries -lt 300 ] && kill -0 "$xvfb" 2>/dev/null; do
        sleep 0.1
        tries=$((tries + 1))
    done
    status=0
    if [ -S "/tmp/.X11-unix/X$display" ] && kill -0 "$xvfb" 2>/dev/null; then
        TIDE_TEST_X_DISPLAY=":$display" $isolated timeout -k 30 1500 \
            ctest --test-dir build-ci --output-on-failure -j "$JOBS" --timeout 600 \
            -R '^(GameRun|Main|XServer[A-Za-z]*)[.]' --output-log "$record/ctest-x-server.log" &
        group=$!
        echo "-$group" >>"$record/leftovers"
        wait "$group" || status=$?
        env kill -KILL -- "-$group" 2>/dev/null || true
    else
        echo "test command: Xvfb did not start"
        cat "$xdir/xvfb.log"
        status=1
    fi
    kill "$xvfb" 2>/dev/null || true
    wait "$xvfb" 2>/dev/null || true
    rm -rf "$xdir" "$record/leftovers"
    return $status
}

# The program tests on the X server need the player's program and build-ci's test programs, both
# built by now; they spend much of their time waiting for the program (its start, a few seconds of
# play before a quit), so they run beside the play tests below, their output shown when those end.
xstage_log="$record/x-server-stage.log"
(stage x-server-program-tests x_server_program_tests) >"$xstage_log" 2>&1 &
xstage=$!
echo "$xstage" >>"$record/leftovers"

# Every other suite of the play program, together and in a shuffled order (a fixed seed, so that every
# run plays the same order): a suite that passes only alone, or only after another, shows here. The
# program is cut in one share per job, each a process of its own. They start with the ordered play
# tests below, at the lowest priority: they take the cores that the chains of parts leave idle (a
# part waits for the one before it) and little else, and go on at full speed when those end.
play_shuffled() {
    seed=20261217
    exclude="-Chapter1FirstHalfPlay.*:Chapter1SecondHalfPlay.Part*:*InterruptedPlay.*:Chapter2Play.Part*:Chapter3Play.Part*:BonusPlay.Part*:*Look.*:*/LayoutCheck*"
    pids=""
    share=0
    while [ "$share" -lt "$JOBS" ]; do
        # Each share a process group of its own under a bound, so that the end of the command ends it.
        (cd build/tests && SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy LP_NUM_THREADS=0 GALLIUM_NOOP=1 \
            GTEST_TOTAL_SHARDS="$JOBS" GTEST_SHARD_INDEX="$share" exec nice -n 19 timeout -k 30 1800 \
            ./play_tests --gtest_shuffle --gtest_random_seed="$seed" --gtest_filter="$exclude" --gtest_brief=1 \
            >"$record/play-shuffled-$share.log" 2>&1) &
        pids="$pids $!"
        echo "-$!" >>"$record/leftovers-shuffled"
        share=$((share + 1))
    done
    failed=0
    for pid in $pids; do
        wait "$pid" || failed=1
    done
    rm -f "$record/leftovers-shuffled"
    if [ "$failed" -ne 0 ]; then
        cat "$record"/play-shuffled-*.log
        echo "test command: the shuffled play suites failed (seed $seed)"
        return 1
    fi
}
(stage release-play-shuffled play_shuffled) >"$record/shuffled-stage.log" 2>&1 &
shuffled=$!

# The chapters' playthroughs and their interrupted twins (whose parts continue each other's kept
# games by design, in ctest's order), the locations' saved-step tables (each starts a game of its
# own for every row) and the layout check (its contrast rule reads the window back, which the
# shuffled suites' no-op driver cannot draw), a process each. This list and the shuffled suites'
# exclusion above name the same tests, for ctest and for GoogleTest.
ordered='^(Chapter1FirstHalfPlay[.]|Chapter1SecondHalfPlay[.]Part|Chapter2Play[.]Part|Chapter3Play[.]Part|BonusPlay[.]Part|[A-Za-z0-9]+InterruptedPlay[.]|[A-Za-z]+/LayoutCheck[A-Za-z]*[.])|Look[.]'
stage release-play-tests ctest --test-dir build --output-on-failure -j "$JOBS" --timeout 600 -L '^play$' \
    -R "$ordered" --output-log "$record/ctest-play.log"

shuffled_status=0
wait "$shuffled" || shuffled_status=$?
cat "$record/shuffled-stage.log"
[ "$shuffled_status" -eq 0 ] || exit "$shuffled_status"

xstatus=0
wait "$xstage" || xstatus=$?
cat "$xstage_log"
[ "$xstatus" -eq 0 ] || exit "$xstatus"
