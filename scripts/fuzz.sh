#!/usr/bin/env bash
# Builds the fuzzers (preset "fuzz": clang, libFuzzer, ASan + UBSan) and runs each on its checked-in
# corpus for a few seconds, printing libFuzzer's own summary lines. A crash fails the script; its
# input is kept in build/fuzz/artifacts/.
#
#   bash scripts/fuzz.sh                  every fuzzer, FUZZ_SECONDS (5) each
#   FUZZ_SECONDS=600 bash scripts/fuzz.sh settings clip_package
#   FUZZ_ARGS="-runs=10000000" bash scripts/fuzz.sh utf8_validate
#
# New inputs found on the way go to build/fuzz/corpus/NAME, never into the checked-in corpus.
set -euo pipefail
cd "$(dirname "$0")/.."

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j2

seconds=${FUZZ_SECONDS:-5}
if (($#)); then
  names=("$@")
else
  names=()
  for f in fuzz/fuzz_*.cpp; do n=$(basename "$f" .cpp); names+=("${n#fuzz_}"); done
fi

mkdir -p build/fuzz/artifacts
failed=()
for name in "${names[@]}"; do
  work="build/fuzz/corpus/$name"
  mkdir -p "$work"
  log="build/fuzz/$name.log"
  echo "== fuzz_$name (${seconds} s on fuzz/corpus/$name)"
  # -jobs/-workers 1: the machine is shared. A hang of 10 s counts as a fault.
  if ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
     "build/fuzz/fuzz_$name" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
       -artifact_prefix="build/fuzz/artifacts/$name-" ${FUZZ_ARGS:-} "$work" "fuzz/corpus/$name" \
       >"$log" 2>&1; then
    grep -E "^#[0-9]+[[:space:]]+DONE|^Done [0-9]+ runs|^stat::number_of_executed_units" "$log" || tail -3 "$log"
  else
    failed+=("$name")
    grep -E "ERROR|SUMMARY|check failed|artifact_prefix|Test unit written" "$log" || tail -20 "$log"
  fi
done

if ((${#failed[@]})); then
  echo "fuzz: FAILED: ${failed[*]} (logs in build/fuzz/NAME.log)"
  exit 1
fi
echo "fuzz: ${#names[@]} fuzzers ran clean"
