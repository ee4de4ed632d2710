# Sourced: a Chinese UTF-8 locale (code page 936 inside Wine), a private Wine prefix and a
# virtual X server of our own. Defines stop_wine_env.
_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
export LOCPATH="$_root/build/locale"
if [ ! -d "$LOCPATH/zh_CN.UTF-8" ]; then
  mkdir -p "$LOCPATH"
  localedef -i zh_CN -f UTF-8 "$LOCPATH/zh_CN.UTF-8" 2>/dev/null || true
fi
export LC_ALL=zh_CN.UTF-8
unset LANG LANGUAGE
export WINEPREFIX="${WINEPREFIX:-$_root/build/wineprefix}"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=,winealsa.drv,winepulse.drv="
export WINEARCH=win64

start_xvfb() {
  local n=${TESSARIN_DISPLAY:-$(( 40 + RANDOM % 50 ))}
  Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
  XVFB_PID=$!
  export DISPLAY=":$n"
  # Ours once the display's lock names our server: where another server holds the display, that
  # one answers and ours ends.
  for _ in $(seq 1 100); do
    kill -0 "$XVFB_PID" 2>/dev/null || break
    if [ "$(tr -d ' \n' <"/tmp/.X$n-lock" 2>/dev/null)" = "$XVFB_PID" ] && xdpyinfo -display "$DISPLAY" >/dev/null 2>&1; then
      return 0
    fi
    sleep 0.1
  done
  echo "Xvfb did not start on $DISPLAY" >&2
  kill "$XVFB_PID" 2>/dev/null || true
  XVFB_PID=
  return 1
}

# Xvfb on the first display from $1 on that no other server holds.
start_free_xvfb() {
  local n
  for ((n = $1; n < $1 + 60; n++)); do
    # A lock whose server has ended (a run that was stopped) does not hold the display.
    if [ -e "/tmp/.X$n-lock" ] && kill -0 "$(tr -d ' \n' <"/tmp/.X$n-lock" 2>/dev/null)" 2>/dev/null; then
      continue
    fi
    TESSARIN_DISPLAY=$n start_xvfb 2>/dev/null && return 0
  done
  echo "no free X display from :$1 to :$((n - 1))" >&2
  return 1
}

prepare_prefix() {
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    mkdir -p "$WINEPREFIX"
    wineboot -i >/dev/null 2>&1 </dev/null || true
    wineserver -w || true
  fi
  wineserver -p >/dev/null 2>&1 </dev/null || true
}

stop_wine_env() {
  wineserver -k >/dev/null 2>&1 || true
  [ -n "${XVFB_PID:-}" ] && kill "$XVFB_PID" 2>/dev/null || true
}
