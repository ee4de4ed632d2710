#!/usr/bin/env bash
# Figures of the real program under Wine: start-up and exit with a full exit record, the tray
# menu at 100 and 100000 entries, and the template tree filled at 2000 and 20000 nodes. Builds the
# Windows preset first. Prints figures; asserts nothing.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset windows >/dev/null
cmake --build --preset windows -j2
source scripts/wine-env.sh
start_xvfb
trap stop_wine_env EXIT
prepare_prefix
cd build/windows
for figures in ${1:-startup_figures tray_menu_figures template_figures list_job_figures}; do
  echo "== $figures"
  timeout 900 wine ./"$figures".exe </dev/null >"$figures".log 2>&1 || echo "($figures ended with $?)"
  cat "$figures".log
done
