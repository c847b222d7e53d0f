#!/bin/sh
# Builds and runs the whole test suite: the tests, including the ones that load the built
# plug-ins and open windows (each on an Xvfb display of its own), the relay link's tests under
# ThreadSanitizer, and a bounded fuzz run of the state restore.
set -eu
cd "$(dirname "$0")/.."
JOBS=$(nproc)

scripts/deps.sh
scripts/fetch-fonts.sh

cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build/test
# Each test program that opens windows starts an X display of its own (scripts/with-display.sh).
ctest --test-dir build/test --output-on-failure --no-tests=error -j "$JOBS"

# The relay link's tests again under ThreadSanitizer (which also sees the processes' own
# threads in the cross-process test): its test programs only, no plug-ins, no benchmark.
LINK_TESTS="relaylink_tests relay_tests hub_tests relay_crossprocess_tests"
cmake -S . -B build/tsan -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELTRIX_SANITIZE=thread \
      -DVELTRIX_BUILD_PLUGINS=OFF -DVELTRIX_BUILD_BENCH=OFF
cmake --build build/tsan --target $LINK_TESTS
TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" \
    ctest --test-dir build/tsan --output-on-failure --no-tests=error -j "$JOBS" \
          -R "^($(echo $LINK_TESTS | tr ' ' '|'))\$"

# The fuzzer needs clang's libFuzzer, so it has a build of its own.
cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
      -DVELTRIX_FUZZ=ON -DVELTRIX_BUILD_TESTS=OFF -DVELTRIX_BUILD_BENCH=OFF -DVELTRIX_BUILD_PLUGINS=OFF
cmake --build build/fuzz --target fuzz_state
rm -rf build/fuzz/corpus && mkdir -p build/fuzz/corpus && cp tests/fuzz/corpus/state/* build/fuzz/corpus/
build/fuzz/tests/fuzz/fuzz_state -max_total_time=60 -rss_limit_mb=2048 build/fuzz/corpus
