#!/usr/bin/env bash
# Installs everything that is missing, builds every target, and runs the
# whole test suite headless:
# the unit tests and the end-to-end test on Xvfb (build/), then the unit
# tests again built with the address and undefined-behaviour sanitizers
# (build-asan/), then each fuzz target of fuzz/ for 60 s (scripts/fuzz.sh,
# build-fuzz/).
set -euo pipefail
source "$(dirname "$0")/scripts/setup.sh"
export QT_QPA_PLATFORM=offscreen
(cd "$BUILD_DIR" && ctest --output-on-failure -j"$(nproc)")

ASAN_DIR="${ASAN_BUILD_DIR:-$ROOT/build-asan}"
cmake -S "$ROOT" -B "$ASAN_DIR" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKESTRAVO_SANITIZE=ON \
  -DKESTRAVO_BENCHMARKS=OFF >/dev/null
cmake --build "$ASAN_DIR" -j"$(nproc)" --target kestravo_tests
cd "$ASAN_DIR"
UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j"$(nproc)" -LE 'e2e|install|a11y|web'

"$ROOT/scripts/fuzz.sh" 60
