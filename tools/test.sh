#!/bin/sh
# Installs what is needed, builds the tests under AddressSanitizer and UndefinedBehaviorSanitizer,
# runs every fuzz target briefly, then runs the whole test suite. Sanitizer findings are fatal.
set -e
cd "$(dirname "$0")/.."
sh tools/setup.sh

JOBS=$(nproc)
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1:strict_string_checks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"

# Fuzz targets: clang + libFuzzer, a few seconds each.
if [ "${TIDE_SKIP_FUZZ:-0}" != "1" ]; then
    cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang \
        -DCMAKE_CXX_COMPILER=clang++ -DTIDE_FUZZ=ON -DTIDE_TESTS=OFF >/dev/null
    cmake --build build-fuzz -j "$JOBS"
    sh tools/fuzz.sh build-fuzz "${TIDE_FUZZ_SECONDS:-10}"
fi

cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTIDE_SANITIZE=ON -DTIDE_BENCH=ON >/dev/null
cmake --build build-test -j "$JOBS"
cd build-test
ctest --output-on-failure -j "$JOBS" --timeout 600
