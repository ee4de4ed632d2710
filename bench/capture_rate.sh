#!/usr/bin/env bash
# Copies under load, measured on the real program under Wine (not part of the test suite):
#   - RUNS runs of 1000 copies from another process at 20 per second and at 100 per second: how many
#     the program recorded (its exit record), in order, and how many changes a clipboard viewer
#     behind the program heard. Goal: 1000 of 1000 at 20/s on every run, >= 99 % at 100/s, the
#     viewer hears every change.
#   - twenty heavy copies (a text and a 50 MB private format each, one every 2 s: under Wine every
#     program's open of the clipboard waits for the copier, and moving 50 MB between processes
#     takes about half a second): the program's resident memory against the budget for all
#     packages + its idle size + 64 MB.
# The copier never copies less than half an interval after its previous copy (two copies at once,
# after the machine held it up, no reader could tell apart); "late=K" counts the copies it made
# later than their time for that reason, "seconds=S" the time from its first copy to its last.
# "missing=" lists the copies the program did not record (where in a burst they are lost tells why).
# Usage: bash bench/capture_rate.sh [RUNS]   (TESSARIN_DISPLAY picks the X display; RATES="100" runs
# only that rate, HEAVY=0 leaves the heavy copies out)
set -euo pipefail
cd "$(dirname "$0")/.."
RUNS=${1:-3}
cmake --preset windows >/dev/null
cmake --build --preset windows -j2 >/dev/null

source scripts/wine-env.sh
start_xvfb
trap 'stop_wine_env; rm -rf "$WORK"' EXIT
prepare_prefix

BIN="$PWD/build/windows"
WORK=$(mktemp -d /tmp/tessarin_rate.XXXXXX)
cp -r "$BIN/AppFolder" "$WORK/app"
APP_WIN=$(winepath -w "$WORK/app")

measure() {  # COUNT RATE [FORMAT MB]
  (cd "$BIN" && wine ./capture_rate.exe "$APP_WIN" "$@" </dev/null >"$WORK/out.txt" 2>"$WORK/err.txt") || true
  local copier
  copier=$(tr -d '\r' <"$WORK/out.txt" | grep '^late=' | tail -1 || true)
  tr -d '\r' <"$WORK/out.txt" | grep '^copies=' | sed "s/\$/ ${copier:-late=?}/" || { echo "no result:"; cat "$WORK/err.txt"; }
}

field() { sed -n "s/.*\\b$1=\\([^ ]*\\).*/\\1/p"; }

for rate in ${RATES:-20 100}; do
  for run in $(seq 1 "$RUNS"); do
    line=$(measure 1000 "$rate")
    echo "rate=${rate}/s run=$run $line"
  done
done

[ "${HEAVY:-1}" = 0 ] && exit 0
budget=256
line=$(measure 20 0.5 "Tessarin Heavy Format" 50)
echo "heavy 20 x (text + 50 MB): $line"
idle=$(echo "$line" | field rss_idle_mb)
peak=$(echo "$line" | field rss_peak_mb)
if [ -n "$idle" ] && [ -n "$peak" ]; then
  echo "resident peak ${peak} MB vs goal $((idle + budget + 64)) MB (idle ${idle} + budget ${budget} + 64)"
fi
