#!/usr/bin/env bash
# Installs what building and running the program needs (if missing), builds
# the program alone, and starts it. Options are passed on: ./run.sh --lesson 3
# ./run.sh --web builds the laboratory's browser page (build-web/kestravo.html)
# and opens it in the default browser, or prints its path without a display.
set -euo pipefail
if [ "${1:-}" = --web ]; then
  KESTRAVO_SETUP=web source "$(dirname "$0")/scripts/setup.sh"
  page="$("$ROOT/scripts/build_web.sh" | tail -n 1)"
  if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && command -v xdg-open >/dev/null; then
    xdg-open "$page"
  else
    echo "$page"
  fi
  exit 0
fi
KESTRAVO_SETUP=program source "$(dirname "$0")/scripts/setup.sh"
exec "$BUILD_DIR/kestravo" "$@"
