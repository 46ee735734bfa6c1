#!/usr/bin/env bash
# Installs the Debian packages that are missing, then configures and builds
# into build/. Sourced by run.sh and test.sh:
#   KESTRAVO_SETUP=program (run.sh): only what building and running the
#     program needs, and only the program is built (no tests, no benchmark);
#   KESTRAVO_SETUP=web (run.sh --web): only what building the browser page
#     needs (scripts/build_web.sh builds it);
#   otherwise (test.sh): everything, and every target is built.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD_DIR="${BUILD_DIR:-$ROOT/build}"
SETUP_MODE="${KESTRAVO_SETUP:-all}"

# To build and run the program (lrelease builds the translations; Qt's own
# translations are loaded at run time).
PROGRAM_PACKAGES=(cmake g++ make pkg-config qt6-base-dev qt6-svg-dev qt6-tools-dev qt6-tools-dev-tools qt6-l10n-tools
                  qt6-translations-l10n libgl-dev libxcb1-dev nlohmann-json3-dev fonts-liberation fonts-urw-base35)

# Everything: the program, its tests, the end-to-end test, the benchmark,
# the package checks (poppler-utils reads the worksheets' PDF files back), the
# accessibility test (a session bus, the AT-SPI registry and its Python
# bindings for the system's python3) and the fuzz targets (clang with
# libFuzzer).
PACKAGES=(cmake g++ make ccache pkg-config qt6-base-dev qt6-svg-dev qt6-tools-dev qt6-tools-dev-tools qt6-l10n-tools
          qt6-translations-l10n libgl-dev libxcb1-dev nlohmann-json3-dev libgtest-dev libbenchmark-dev
          fonts-liberation fonts-urw-base35 xvfb xdotool x11-utils x11-apps imagemagick python3
          dpkg-dev desktop-file-utils appstream lintian libx11-dev xclip openbox poppler-utils
          dbus-daemon at-spi2-core python3-gi gir1.2-atspi-2.0 clang-14 libclang-rt-14-dev
          emscripten node-acorn binaryen nodejs chromium)

# The browser page: the laboratory's model compiled to WebAssembly with
# Debian's emscripten (its JavaScript helpers in node-acorn); its tests in
# Chromium, driven from Node.js with the npm packages of web/package.json.
WEB_PACKAGES=(cmake make emscripten node-acorn binaryen nodejs)

if [ "$SETUP_MODE" = program ]; then
  wanted=("${PROGRAM_PACKAGES[@]}")
elif [ "$SETUP_MODE" = web ]; then
  wanted=("${WEB_PACKAGES[@]}")
else
  wanted=("${PACKAGES[@]}")
fi
missing=()
for p in "${wanted[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# Debian's nodejs may come without npm (a separate package there).
if [ "$SETUP_MODE" = all ] && ! command -v npm >/dev/null; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends npm
fi

# The options are given every time, so one build tree serves both scripts.
if [ "$SETUP_MODE" = web ]; then
  :
elif [ "$SETUP_MODE" = program ]; then
  cmake -S "$ROOT" -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKESTRAVO_TESTS=OFF \
    -DKESTRAVO_BENCHMARKS=OFF ${CMAKE_EXTRA_ARGS:-} >/dev/null
  cmake --build "$BUILD_DIR" -j"$(nproc)" --target kestravo
else
  cmake -S "$ROOT" -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKESTRAVO_TESTS=ON \
    -DKESTRAVO_BENCHMARKS=ON ${CMAKE_EXTRA_ARGS:-} >/dev/null
  cmake --build "$BUILD_DIR" -j"$(nproc)"
  # The browser tests' packages, as web/package-lock.json pins them.
  # (the page itself is built by its first test, web.build: ctest -L web).
  (cd "$ROOT/web" && npm ci --no-audit --no-fund --loglevel=error)
fi
