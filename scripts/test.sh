#!/usr/bin/env bash
# Builds and runs every test: host unit tests (ASan + UBSan), then the Windows-side tests under
# Wine and Xvfb.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh

echo "== host build (unit tests, AddressSanitizer + UBSan)"
cmake --preset host -DTESSARIN_WERROR=ON >/dev/null
cmake --build --preset host -j2
echo "== host unit tests"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build/host --output-on-failure -j2

# Sixteen readers: a smoke run of each on its checked-in corpus; long runs are `bash scripts/fuzz.sh`
# with FUZZ_SECONDS (or FUZZ_ARGS="-runs=N") set.
echo "== fuzzers (${FUZZ_SECONDS:-2} s each on their checked-in corpus)"
FUZZ_SECONDS=${FUZZ_SECONDS:-2} bash scripts/fuzz.sh

echo "== windows build"
cmake --preset windows -DTESSARIN_WERROR=ON >/dev/null
cmake --build --preset windows -j2

echo "== release package (the Wine tests install it)"
bash scripts/package.sh

echo "== windows tests under Wine"
source scripts/wine-env.sh
start_xvfb
trap stop_wine_env EXIT
prepare_prefix
cd build/windows
timeout 1800 wine ./win_tests.exe --gtest_color=no </dev/null >win_tests.log 2>&1 && rc=0 || rc=$?
cat win_tests.log
exit $rc
