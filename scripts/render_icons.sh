#!/usr/bin/env bash
# Renders resources/icons/kestravo.svg to the PNG sizes the desktop and the
# window use (resources/icons/kestravo-<size>.png). The PNGs are committed, so
# building needs no SVG renderer; run this again after editing the SVG.
# Needs rsvg-convert (Debian package librsvg2-bin).
set -euo pipefail

ICONS="$(cd "$(dirname "${BASH_SOURCE[0]}")/../resources/icons" && pwd)"
SIZES=(16 24 32 48 64 128 256)

command -v rsvg-convert >/dev/null || { echo "rsvg-convert not found (apt install librsvg2-bin)" >&2; exit 1; }
for size in "${SIZES[@]}"; do
  rsvg-convert --width "$size" --height "$size" --format png \
    --output "$ICONS/kestravo-$size.png" "$ICONS/kestravo.svg"
done
echo "Rendered ${SIZES[*]} into $ICONS"
