#!/usr/bin/env bash
# Installs what building and running the program needs (if missing), builds
# the program alone, and starts it. Options are passed on: ./run.sh --lesson 3
set -euo pipefail
KESTRAVO_SETUP=program source "$(dirname "$0")/scripts/setup.sh"
exec "$BUILD_DIR/kestravo" "$@"
