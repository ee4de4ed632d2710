#!/usr/bin/env bash
# Runs the Windows-side tests (build/windows/win_tests.exe, built) under Wine in shards at once.
# The tests mostly wait for windows, clipboards and other processes, so the shards overlap their
# waits. Each shard is one GoogleTest shard with its own Wine prefix (build/wine-shards/N) and its
# own virtual X server (the clipboard is per display); the displays are free ones from :140 on.
# Prints each shard's log with GoogleTest's own summary, then one line over all shards; fails when
# a shard fails or ends without its summary, or when no test ran.
#
#   bash scripts/wine-tests.sh                          every test in WINE_SHARDS (3) shards
#   WINE_SHARDS=1 bash scripts/wine-tests.sh --gtest_filter='WinCapture.*'
set -euo pipefail
cd "$(dirname "$0")/.."
shards=${WINE_SHARDS:-3}
[[ "$shards" =~ ^[1-9][0-9]*$ ]] || { echo "wine-tests: WINE_SHARDS is a number from 1 on" >&2; exit 2; }
[ -f build/windows/win_tests.exe ] || {
  echo "wine-tests: build/windows/win_tests.exe is not built (cmake --build --preset windows --target win_tests)" >&2
  exit 1
}
source scripts/wine-env.sh
logs="$PWD/build/windows"
started=$SECONDS

# The X servers first, one after another, so that two shards never reach for the same display.
displays=() xvfbs=()
stop_shards() {
  for ((i = 0; i < shards; i++)); do
    WINEPREFIX="$PWD/build/wine-shards/$i" wineserver -k >/dev/null 2>&1 || true
  done
  for pid in "${xvfbs[@]}"; do kill "$pid" 2>/dev/null || true; done
}
trap stop_shards EXIT
next=${WINE_SHARD_DISPLAY:-140}
for ((i = 0; i < shards; i++)); do
  start_free_xvfb "$next"
  displays+=("${DISPLAY#:}") xvfbs+=("$XVFB_PID")
  next=$((${DISPLAY#:} + 1))
done

run_shard() {
  local i=$1
  shift
  export DISPLAY=":${displays[i]}" WINEPREFIX="$PWD/build/wine-shards/$i"
  export GTEST_TOTAL_SHARDS=$shards GTEST_SHARD_INDEX=$i
  local t0=$SECONDS rc=0
  prepare_prefix
  (cd build/windows && timeout 1800 wine ./win_tests.exe --gtest_color=no "$@" </dev/null >"$logs/win_tests.$i.log" 2>&1) ||
    rc=$?
  wineserver -k >/dev/null 2>&1 || true
  echo "$rc $((SECONDS - t0))" >"$logs/win_tests.$i.end"
}

# A run before with more shards leaves logs this run must not read.
rm -f "$logs"/win_tests.*.end "$logs"/win_tests.*.log
pids=()
for ((i = 0; i < shards; i++)); do
  run_shard "$i" "$@" &
  pids+=($!)
done
for pid in "${pids[@]}"; do wait "$pid" || true; done

ran=0 passed=0 bad=()
for ((i = 0; i < shards; i++)); do
  read -r rc seconds <"$logs/win_tests.$i.end" 2>/dev/null || { rc=1 seconds=?; }
  echo "== wine tests, shard $((i + 1)) of $shards (display :${displays[i]}, $seconds s, exit $rc)"
  cat "$logs/win_tests.$i.log"
  # GoogleTest's summary: "[==========] N tests from M test suites ran." and "[  PASSED  ] N tests."
  n=$(sed -n 's/^\[==========\] \([0-9]*\) tests\{0,1\} from .* ran\..*/\1/p' "$logs/win_tests.$i.log" | tail -1)
  p=$(sed -n 's/^\[  PASSED  \] \([0-9]*\) tests\{0,1\}\..*/\1/p' "$logs/win_tests.$i.log" | tail -1)
  if [ -z "$n" ]; then
    bad+=("shard $((i + 1)) ended without its summary (exit $rc)")
  elif [ "$rc" != 0 ]; then
    bad+=("shard $((i + 1)) failed (exit $rc)")
  fi
  ran=$((ran + ${n:-0})) passed=$((passed + ${p:-0}))
done

summary="wine tests: $ran tests in $shards shards, $passed passed, $((SECONDS - started)) s"
if ((ran == 0)); then
  bad+=("no test ran")
fi
if ((${#bad[@]})); then
  echo "$summary: FAILED"
  printf '  %s\n' "${bad[@]}"
  grep -h '^\[  FAILED  \] [A-Za-z].*\.' "$logs"/win_tests.*.log | tr -d '\r' | sed 's/ ([0-9]* ms)$//' | sort -u | sed 's/^/  /' || true
  exit 1
fi
echo "$summary"
