#!/usr/bin/env bash
# Builds tessarin.exe with its AppFolder and starts it (under Wine on Linux). Without a display
# it starts a virtual X server and says how to look at it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset windows >/dev/null
cmake --build --preset windows -j2 --target tessarin
APP="$PWD/build/windows/AppFolder"
if [[ "$(uname -s)" == MINGW* || "$(uname -s)" == MSYS* ]]; then
  exec "$APP/tessarin.exe"
fi
source scripts/wine-env.sh
if [ -z "${DISPLAY:-}" ]; then
  TESSARIN_DISPLAY=${TESSARIN_DISPLAY:-77} start_xvfb
  echo "No display: started Xvfb on $DISPLAY."
  echo "Look at it with:  DISPLAY=$DISPLAY import -window root shot.png"
  echo "Type into it with: DISPLAY=$DISPLAY xdotool type 'text'"
fi
prepare_prefix
cd "$APP"
wine explorer /desktop=tessarin,1280x1024 tessarin.exe </dev/null >"$APP/../run.log" 2>&1 &
echo "tessarin.exe is running under Wine on $DISPLAY (log: build/windows/run.log)."
echo "Stop it with: WINEPREFIX=$WINEPREFIX wineserver -k"
