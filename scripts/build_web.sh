#!/usr/bin/env bash
# Builds the laboratory's page, one self-contained file: build-web/kestravo.html
# (the model compiled to WebAssembly with Debian's emscripten, the page's
# script and style inside). Needs emscripten, node-acorn and nodejs
# (scripts/setup.sh installs them).
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
WEB_BUILD_DIR="${WEB_BUILD_DIR:-$ROOT/build-web}"
# Debian's emscripten finds its JavaScript helpers (acorn) among Debian's node modules.
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
# Its cache in the build tree where the system's is not writable.
[ -w /usr/share/emscripten/cache ] || export EM_CACHE="${EM_CACHE:-$WEB_BUILD_DIR/emcache}"
# emscripten has no Qt: the model the page compiles must be free of it.
qt_users="$(grep -l '#include <Q' "$ROOT"/src/{spacetime,activity,laboratory,web}/*.{h,cpp} 2>/dev/null || true)"
if [ -n "$qt_users" ]; then
  echo "build_web.sh: the page needs the laboratory's model free of Qt; these files still include Qt:" >&2
  echo "$qt_users" | sed "s|^$ROOT/|  |" >&2
  exit 1
fi
mkdir -p "$WEB_BUILD_DIR"
emcmake cmake -S "$ROOT/web" -B "$WEB_BUILD_DIR" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$WEB_BUILD_DIR" -j"${WEB_JOBS:-3}"
echo "$WEB_BUILD_DIR/kestravo.html"
