#!/usr/bin/env bash
# Refreshes translations/*.ts from the texts in src/: new texts come in as
# unfinished, texts gone from the code are dropped. No line numbers are kept,
# so the files change only where the texts do.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
LUPDATE="${LUPDATE:-}"
if [ -z "$LUPDATE" ]; then
  for candidate in /usr/lib/qt6/bin/lupdate "$(command -v lupdate6 || true)" "$(command -v lupdate || true)"; do
    if [ -n "$candidate" ] && [ -x "$candidate" ]; then LUPDATE="$candidate"; break; fi
  done
fi
[ -n "$LUPDATE" ] || { echo "lupdate not found (Debian package qt6-l10n-tools)" >&2; exit 1; }

cd "$ROOT"
"$LUPDATE" -locations none -no-obsolete -no-ui-lines src -ts translations/kestravo_*.ts
