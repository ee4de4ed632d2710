#!/usr/bin/env bash
# Builds and runs every test: the Windows build and its release package, the Windows-side tests
# under Wine and Xvfb, the host unit tests (ASan + UBSan) and the fuzzers.
#
# The Wine tests mostly wait, so they run in shards (scripts/wine-tests.sh) in the background
# while the host build, the unit tests and the fuzzers use the processors at a lower priority.
# Every runner prints its own summary; the script ends with each step's time and fails when any
# runner failed or ran no test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
jobs=${TESSARIN_JOBS:-$(nproc)}
started=$SECONDS
times=()
step() {  # name: ends the step before and starts this one
  local now=$SECONDS
  [ -n "${step_name:-}" ] && times+=("$(printf '%5d s  %s' $((now - step_start)) "$step_name")")
  step_name=$1 step_start=$now
  [ -n "$1" ] && echo "== $1"
  return 0
}

step "windows build (the program, its folder, the Windows-side tests and their helpers)"
cmake --preset windows -DTESSARIN_WERROR=ON >/dev/null
cmake --build --preset windows -j"$jobs" --target win_tests

step "release package (the Wine tests install it)"
bash scripts/package.sh

# From here on the Wine shards wait in the background; what follows runs beside them, niced so
# that the programs under test get the processors whenever they need them.
mkdir -p build
wine_out=build/wine-tests.out
bash scripts/wine-tests.sh >"$wine_out" 2>&1 &
wine_pid=$!
wine_started=$SECONDS
trap 'kill "$wine_pid" 2>/dev/null || true' EXIT
failed=()

step "host build (unit tests, AddressSanitizer + UBSan), beside the Wine tests"
cmake --preset host -DTESSARIN_WERROR=ON >/dev/null
nice -n 10 cmake --build --preset host -j"$jobs" --target unit_tests

step "host unit tests"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  nice -n 10 ctest --test-dir build/host --output-on-failure --no-tests=error -j"$jobs" || failed+=("host unit tests")

# Each reader replays its checked-in corpus (the seeds and every regression input), so that the
# run is the same every time; searching for new inputs is `bash scripts/fuzz.sh` with FUZZ_SECONDS
# (or FUZZ_ARGS="-runs=N") set, and what it finds comes back here as a regression seed.
step "fuzzers (each on its checked-in corpus)"
FUZZ_ARGS=${FUZZ_ARGS:--runs=0} nice -n 10 bash scripts/fuzz.sh || failed+=("fuzzers")

step "windows tests under Wine (started $((SECONDS - wine_started)) s ago)"
wait "$wine_pid" && wine_rc=0 || wine_rc=$?
trap - EXIT
cat "$wine_out"
((wine_rc == 0)) || failed+=("windows tests under Wine")
step ""

echo "== times"
printf '%s\n' "${times[@]}"
printf '%5d s  in all\n' $((SECONDS - started))
if ((${#failed[@]})); then
  echo "test: FAILED: ${failed[*]}"
  exit 1
fi
echo "test: every runner passed"
