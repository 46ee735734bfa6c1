#!/usr/bin/env bash
# Builds the fuzz targets of fuzz/ with clang (libFuzzer, address and
# undefined-behaviour sanitizers) into build-fuzz/, then runs each for
# SECONDS (default 60):
#   scripts/fuzz.sh [SECONDS]
# An input that crashes a target, takes longer than 2 s or more than 2 GB is
# saved under fuzz/findings/ and the script exits non-zero. Each target's
# executions and coverage are printed. What a run finds interesting is kept
# in build-fuzz/corpus/NAME for the next run; the seeds are the shipped
# scenarios and fuzz/corpus/NAME.
# Replay a saved input: build-fuzz/fuzz/kestravo_fuzz_NAME fuzz/findings/FILE
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
SECONDS_EACH="${1:-60}"
FUZZ_DIR="${FUZZ_BUILD_DIR:-$ROOT/build-fuzz}"
FINDINGS="$ROOT/fuzz/findings"
JOBS="${FUZZ_BUILD_JOBS:-$(nproc)}"

case "$SECONDS_EACH" in
  '' | *[!0-9]*) echo "usage: $0 [SECONDS]" >&2; exit 2 ;;
esac

CC_FUZZ="${FUZZ_CC:-$(command -v clang-14 || command -v clang || true)}"
CXX_FUZZ="${FUZZ_CXX:-$(command -v clang++-14 || command -v clang++ || true)}"
if [ -z "$CXX_FUZZ" ] || ! echo 'extern "C" int LLVMFuzzerTestOneInput(const char*, unsigned long) { return 0; }' |
    "$CXX_FUZZ" -x c++ -fsanitize=fuzzer,address - -o /dev/null 2>/dev/null; then
  echo "fuzz.sh: no clang++ that links -fsanitize=fuzzer (Debian: clang-14 and libclang-rt-14-dev)" >&2
  exit 2
fi

CC="$CC_FUZZ" CXX="$CXX_FUZZ" cmake -S "$ROOT" -B "$FUZZ_DIR" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKESTRAVO_FUZZ=ON \
  -DKESTRAVO_TESTS=OFF -DKESTRAVO_BENCHMARKS=OFF >/dev/null
cmake --build "$FUZZ_DIR" -j"$JOBS" --target kestravo_fuzzers >/dev/null

mkdir -p "$FINDINGS"
failed=0
for target in scenario settings results; do
  seeds=()
  [ -d "$ROOT/fuzz/corpus/$target" ] && seeds+=("$ROOT/fuzz/corpus/$target")
  [ "$target" = scenario ] && seeds+=("$ROOT/resources/scenarios")
  dict=()
  [ -f "$ROOT/fuzz/$target.dict" ] && dict=(-dict="$ROOT/fuzz/$target.dict")
  corpus="$FUZZ_DIR/corpus/$target"
  log="$FUZZ_DIR/fuzz-$target.log"
  mkdir -p "$corpus"
  status=0
  # The first corpus folder takes what the run finds; the seeds are only read.
  (cd "$FUZZ_DIR" && "$FUZZ_DIR/fuzz/kestravo_fuzz_$target" -max_total_time="$SECONDS_EACH" -timeout=2 \
    -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$FINDINGS/$target-" "${dict[@]}" \
    "$corpus" "${seeds[@]}") >"$log" 2>&1 || status=$?
  execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  coverage=$(grep -E '^#[0-9]+' "$log" | grep -o 'cov: [0-9]*' | tail -1 | cut -d' ' -f2)
  features=$(grep -E '^#[0-9]+' "$log" | grep -o 'ft: [0-9]*' | tail -1 | cut -d' ' -f2)
  if [ "$status" -eq 0 ]; then
    echo "fuzz $target: ${execs:-?} executions in ${SECONDS_EACH} s, coverage ${coverage:-?} edges," \
      "${features:-?} features, no crash"
  else
    failed=1
    saved=$(grep -o "written to $FINDINGS/[^ ]*" "$log" | cut -d' ' -f3- | tr '\n' ' ')
    why=$(grep -m1 -oE 'ERROR: (libFuzzer|AddressSanitizer|LeakSanitizer|UndefinedBehaviorSanitizer)[^(]*|SUMMARY: .*|runtime error: .*' "$log" || true)
    echo "fuzz $target: FAILED (status $status) after ${execs:-?} executions: ${why:-see the log}" >&2
    echo "  input saved: ${saved:-none}; log: $log" >&2
  fi
done
exit "$failed"
