#!/bin/sh
# Installs the build dependencies, builds Veltrix and Veltrix Relay in Release and installs
# them where Linux hosts look for plug-ins: ~/.vst3 and ~/.lv2 (the Standalone apps stay in
# build/release).
set -eu
cd "$(dirname "$0")/.."

scripts/deps.sh
scripts/fetch-fonts.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DVELTRIX_BUILD_TESTS=OFF -DVELTRIX_BUILD_BENCH=OFF
cmake --build build/release
cmake --install build/release --prefix "$HOME" --component plugins
