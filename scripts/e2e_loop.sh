#!/usr/bin/env bash
# Runs the end-to-end test N times in a row (default 20) on the program built
# in build/, and prints "N passed, M failed": a check that fails by chance
# shows up here.
#   scripts/e2e_loop.sh [--jobs J] [--load L] [N]
# --jobs J  runs J at a time (each on X displays of its own; default 1);
# --load L  keeps L processes spinning on the CPU meanwhile, as other work on
#           a busy machine would (default 0); they end with the loop.
# Each run writes into build/e2e-loop/run-K/ (log.txt, and the screenshots
# of a failed check); the exit status is non-zero when a run failed.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD_DIR="${BUILD_DIR:-$ROOT/build}"
JOBS=1
LOAD=0
RUNS=20
while [ $# -gt 0 ]; do
  case "$1" in
    --jobs) JOBS="$2"; shift 2 ;;
    --load) LOAD="$2"; shift 2 ;;
    -h | --help) sed -n '2,11p' "$0"; exit 0 ;;
    *) RUNS="$1"; shift ;;
  esac
done
for n in "$JOBS" "$LOAD" "$RUNS"; do
  case "$n" in
    '' | *[!0-9]*) echo "usage: $0 [--jobs J] [--load L] [N]" >&2; exit 2 ;;
  esac
done
[ "$JOBS" -ge 1 ] || JOBS=1

APP="$BUILD_DIR/kestravo"
REFERENCE="$BUILD_DIR/tests/kestravo_e2e_reference"
KEEPER="$BUILD_DIR/tests/kestravo_e2e_clipboard_keeper"
for f in "$APP" "$REFERENCE" "$KEEPER"; do
  [ -x "$f" ] || { echo "$f is missing: build with -DKESTRAVO_TESTS=ON first" >&2; exit 2; }
done

OUT="${E2E_LOOP_OUT:-$BUILD_DIR/e2e-loop}"
rm -rf "$OUT"
mkdir -p "$OUT"

spinners=()
stop_spinners() {
  for pid in "${spinners[@]}"; do
    kill "$pid" 2>/dev/null || true
  done
  for pid in "${spinners[@]}"; do
    wait "$pid" 2>/dev/null || true
  done
}
trap stop_spinners EXIT
for ((i = 0; i < LOAD; i++)); do
  bash -c 'while :; do :; done' &
  spinners+=("$!")
done

one_run() {
  local k="$1" dir="$OUT/run-$1" start status
  mkdir -p "$dir"
  start=$(date +%s)
  status=0
  QT_QPA_PLATFORM=offscreen python3 "$ROOT/tests/e2e/run_e2e.py" --app "$APP" --reference "$REFERENCE" \
    --clipboard-keeper "$KEEPER" --out "$dir" >"$dir/log.txt" 2>&1 || status=$?
  local summary
  summary=$(grep -E '^[0-9]+ passed, [0-9]+ failed$' "$dir/log.txt" | tail -1 || true)
  if [ "$status" -eq 0 ]; then
    echo "run $k: PASS (${summary:-?}, $(($(date +%s) - start)) s)"
    # The reference frames and screenshots of a run that passed are not needed.
    find "$dir" -mindepth 1 ! -name log.txt -delete
  else
    echo "run $k: FAIL (${summary:-status $status}, $(($(date +%s) - start)) s); $dir/log.txt:"
    grep -E '^FAIL ' "$dir/log.txt" | sed 's/^/    /' || tail -5 "$dir/log.txt" | sed 's/^/    /'
  fi
  return "$status"
}

passed=0
failed=0
running=0
for ((k = 1; k <= RUNS; k++)); do
  if [ "$running" -ge "$JOBS" ]; then
    if wait -n; then passed=$((passed + 1)); else failed=$((failed + 1)); fi
    running=$((running - 1))
  fi
  one_run "$k" &
  running=$((running + 1))
done
while [ "$running" -gt 0 ]; do
  if wait -n; then passed=$((passed + 1)); else failed=$((failed + 1)); fi
  running=$((running - 1))
done

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
