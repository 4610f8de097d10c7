#!/bin/sh
# The test command (.ci/run calls it). Installs what is needed, then:
#   0. checks that every include keeps to its layer (tools/check-layers.sh);
#   1. builds everything with clang under AddressSanitizer and UndefinedBehaviorSanitizer (build-ci),
#      the libFuzzer targets included;
#   2. replays each fuzz target's corpus and makes a fixed number of mutations from a fixed seed
#      (tools/fuzz-replay.sh), so that this stage gives the same result on every run; open-ended
#      fuzzing, which looks for new faults, is tools/fuzz.sh;
#   3. runs the whole test suite there; sanitizer findings are fatal;
#   4. builds the optimised gcc build the run command uses (build, as tools/run-game.sh makes it)
#      with its tests and runs them too: what only breaks under optimisation shows here. The monkey
#      runs, the locations' saved-step tables and the chapter's playthrough (labels "monkey", "look"
#      and "playthrough") are for the sanitizers and stay out of this stage.
# JOBS sets the number of parallel jobs (every core by default); TIDE_SKIP_FUZZ=1 leaves step 2 out.
set -e
cd "$(dirname "$0")/.."
sh tools/setup.sh
sh tools/check-layers.sh

JOBS="${JOBS:-$(nproc)}"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1:strict_string_checks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"

# One clang build serves both: the tests and benchmarks under the sanitizers, and the libFuzzer
# targets (the libraries carry the fuzzers' coverage hooks, which the tests do not notice).
cmake -S . -B build-ci -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DTIDE_SANITIZE=ON -DTIDE_FUZZ=ON -DTIDE_TESTS=ON -DTIDE_BENCH=ON >/dev/null
cmake --build build-ci -j "$JOBS"

if [ "${TIDE_SKIP_FUZZ:-0}" != "1" ]; then
    sh tools/fuzz-replay.sh build-ci
fi

(cd build-ci && ctest --output-on-failure -j "$JOBS" --timeout 600)

# The run command's build: RelWithDebInfo with the system's gcc (CC and CXX count only when the
# folder is first configured, exactly as for tools/run-game.sh, which leaves the compiler to CMake).
CC=gcc CXX=g++ cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTIDE_TESTS=ON >/dev/null
cmake --build build -j "$JOBS"
cd build
ctest --output-on-failure -j "$JOBS" --timeout 600 --label-exclude "monkey|look|playthrough"
