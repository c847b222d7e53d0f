#!/bin/sh
# Builds and runs the whole test suite: the tests, including the ones that load the built
# plug-ins and open windows (under Xvfb), and a bounded fuzz run of the state restore.
set -eu
cd "$(dirname "$0")/.."
JOBS=$(nproc)

scripts/deps.sh
scripts/fetch-fonts.sh

cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build/test
scripts/with-display.sh ctest --test-dir build/test --output-on-failure --no-tests=error -j "$JOBS"

# The fuzzer needs clang's libFuzzer, so it has a build of its own.
cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
      -DVELTRIX_FUZZ=ON -DVELTRIX_BUILD_TESTS=OFF -DVELTRIX_BUILD_BENCH=OFF -DVELTRIX_BUILD_PLUGINS=OFF
cmake --build build/fuzz --target fuzz_state
rm -rf build/fuzz/corpus && mkdir -p build/fuzz/corpus && cp tests/fuzz/corpus/state/* build/fuzz/corpus/
build/fuzz/tests/fuzz/fuzz_state -max_total_time=60 -rss_limit_mb=2048 build/fuzz/corpus
