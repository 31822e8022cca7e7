#!/usr/bin/env bash
# Installs, builds and runs every test: the plain build first, then the unit and scenario
# tests again under AddressSanitizer and UndefinedBehaviorSanitizer, then a short fuzz run.
set -euo pipefail
cd "$(dirname "$0")"
root=$PWD

./scripts/install-deps.sh

jobs=${ORBOLO_JOBS:-$(nproc)}
export SDL_VIDEODRIVER=offscreen
export SDL_AUDIODRIVER=dummy

echo "== plain build"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs" --timeout 900

echo "== sanitizer build"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g -O1" \
  -DORBOLO_SANITIZE=ON -DORBOLO_BUILD_ASSETS=OFF -DORBOLO_ASSETS_DIR="$root/build/assets" \
  -DORBOLO_BUILD_BENCH=OFF
cmake --build build-asan -j "$jobs"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:detect_stack_use_after_return=1"
export LSAN_OPTIONS="suppressions=$root/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
ctest --test-dir build-asan --output-on-failure -j "$jobs" -L 'unit|scenario' --timeout 1800

echo "== fuzz build"
# The readers of outside data under libFuzzer (clang), each fuzzed for a short time from its seeds.
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g -O1" \
  -DORBOLO_FUZZ=ON -DORBOLO_BUILD_ASSETS=OFF -DORBOLO_ASSETS_DIR="$root/build/assets" -DORBOLO_BUILD_BENCH=OFF
cmake --build build-fuzz -j "$jobs" --target fuzz_targets
tests/fuzz/run.sh build-fuzz 15

echo "== all tests passed"
