#!/usr/bin/env bash
# A long seeded headless run of Classic turns, measuring the program's resident size from /proc:
# it must stay flat once the first minute is over. Not part of the tests; run it on demand:
#
#   bench/memory_soak.sh [MINUTES] [BUILD] [SEED]    (defaults: 5 minutes, build, 1313)
#
# Every turn reopens the Classic screen (as a player coming back would, so a lost game goes on
# from its checkpoint), settles, shoots at a seeded aim and settles again. Prints VmRSS every ten
# seconds, then the figures at one minute and at the end, and VmHWM (the peak).
set -euo pipefail
minutes=${1:-5}
build=${2:-build}
seed=${3:-1313}
program="$build/orbolo"
[[ -x "$program" ]] || { echo "no program at $program (build first)" >&2; exit 2; }

pid=""
work=$(mktemp -d)
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$work"' EXIT

# About 30 turns a second on a desktop: three times that many is more than the run can play.
turns=$((minutes * 60 * 90))
awk -v turns="$turns" -v seed="$seed" 'BEGIN {
    srand(seed); print "frames 2"
    for (i = 0; i < turns; i++) printf "classic\nsettle\nshoot %.2f\nsettle\n", 15 + rand() * 150
}' > "$work/soak.txt"

"$program" --headless --seed "$seed" --data-dir "$work/data" --script "$work/soak.txt" > "$work/out.txt" 2>&1 &
pid=$!

field() { awk -v name="$1:" '$1 == name { print $2 }' "/proc/$pid/status" 2>/dev/null || true; }
at_minute=""
end=$((SECONDS + minutes * 60))
start=$SECONDS
printf "%8s %12s %12s\n" seconds "VmRSS kB" "VmHWM kB"
while ((SECONDS < end)) && kill -0 "$pid" 2>/dev/null; do
    sleep 10
    rss=$(field VmRSS); hwm=$(field VmHWM)
    [[ -n "$rss" ]] || break
    printf "%8d %12s %12s\n" $((SECONDS - start)) "$rss" "$hwm"
    if [[ -z "$at_minute" ]] && ((SECONDS - start >= 60)); then at_minute=$rss; fi
    last_rss=$rss; last_hwm=$hwm
done
if ! kill -0 "$pid" 2>/dev/null; then
    echo "the program ended before the time was up:" >&2
    cat "$work/out.txt" >&2
    exit 1
fi
kill "$pid"; wait "$pid" 2>/dev/null || true
# The shot counter of the store ("bsc") says how many shots were played.
shots=$(awk '/<key>bsc<\/key>/ { getline; gsub(/[^0-9]/, ""); print }' "$work/data/orbolo-store.plist")
echo "shots: ${shots:-?}; after one minute: VmRSS ${at_minute:-?} kB; at the end: VmRSS ${last_rss} kB, VmHWM ${last_hwm} kB"
