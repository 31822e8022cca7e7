#!/usr/bin/env bash
# Runs every fuzz target of a fuzz build for a bounded time, each from its seeds in corpus/<reader>/
# (and with dict/<reader>.dict when there is one). Inputs it finds go to <build>/fuzz-corpus/, a
# crash, a failed check, a hang or a memory blow-up to <build>/fuzz-crashes/ and fails the run.
#   tests/fuzz/run.sh BUILD_DIR [SECONDS] [READER...]    (default 15 s each, every reader)
# FUZZ_OPTIONS adds libFuzzer options, e.g. FUZZ_OPTIONS="-rss_limit_mb=8192 -jobs=4" for a long hunt
# (the glyph atlas keeps every glyph of every font size a layout asks for, so a long layout run grows).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "$1" && pwd)
seconds=${2:-15}
shift $(( $# >= 2 ? 2 : 1 ))

readers=("$@")
if [ ${#readers[@]} -eq 0 ]; then
  for program in "$build"/fuzz/fuzz_*; do readers+=("$(basename "$program" | sed 's/^fuzz_//')"); done
fi
if [ ${#readers[@]} -eq 0 ]; then
  echo "fuzz: no fuzz targets in $build/fuzz" >&2
  exit 1
fi

# Scratch files (the settings store's flushes) go to memory when it can, so fsync costs nothing.
if [ -d /dev/shm ] && [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi
export ASAN_OPTIONS="${ASAN_OPTIONS:-abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}"
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$here/../lsan.supp:print_suppressions=0}"

passed=0 failed=0
for reader in "${readers[@]}"; do
  program="$build/fuzz/fuzz_$reader"
  seeds="$here/corpus/$reader"
  found="$build/fuzz-corpus/$reader"
  crashes="$build/fuzz-crashes/$reader"
  log="$build/fuzz-logs/$reader.log"
  mkdir -p "$found" "$crashes" "$(dirname "$log")"
  options=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536
           -artifact_prefix="$crashes/" -print_final_stats=1)
  # shellcheck disable=SC2206 # the extra options are words by design
  options+=(${FUZZ_OPTIONS:-})
  [ -f "$here/dict/$reader.dict" ] && options+=(-dict="$here/dict/$reader.dict")
  [ -d "$seeds" ] || { echo "fuzz: $reader has no seeds in $seeds" >&2; exit 1; }
  if "$program" "${options[@]}" "$found" "$seeds" >"$log" 2>&1; then
    runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo '?')
    echo "fuzz: $reader ok, $runs inputs in ${seconds} s"
    passed=$((passed + 1))
  else
    echo "fuzz: $reader FAILED (log $log, inputs in $crashes):"
    tail -n 40 "$log"
    failed=$((failed + 1))
  fi
done
echo "fuzz: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
