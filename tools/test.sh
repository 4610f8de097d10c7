#!/bin/sh
# Installs what is needed, builds everything with clang under AddressSanitizer and
# UndefinedBehaviorSanitizer, runs every fuzz target briefly, then runs the whole test suite.
# Sanitizer findings are fatal.
set -e
cd "$(dirname "$0")/.."
sh tools/setup.sh

JOBS=$(nproc)
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1:strict_string_checks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"

# One clang build serves both: the tests and benchmarks under the sanitizers, and the libFuzzer
# targets (the libraries carry the fuzzers' coverage hooks, which the tests do not notice).
cmake -S . -B build-ci -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DTIDE_SANITIZE=ON -DTIDE_FUZZ=ON -DTIDE_TESTS=ON -DTIDE_BENCH=ON >/dev/null
cmake --build build-ci -j "$JOBS"

# Each fuzz target runs a few seconds from its seed corpus.
if [ "${TIDE_SKIP_FUZZ:-0}" != "1" ]; then
    sh tools/fuzz.sh build-ci "${TIDE_FUZZ_SECONDS:-10}"
fi

cd build-ci
ctest --output-on-failure -j "$JOBS" --timeout 600
