#!/usr/bin/env bash
# Takes the screenshots of the README: the running program from the Windows build under Wine, in
# a virtual X server, with a few entries in its list.
# Usage: scripts/screenshot.sh [--skin N] [--toolbar] [OUT.png]
#   --skin N    the skin "皮肤" 1..14 (default: the settings')
#   --toolbar   with the floating toolbar "浮动工具栏" open
set -euo pipefail
cd "$(dirname "$0")/.."
SKIN=
TOOLBAR=
while [ $# -gt 0 ]; do
  case "$1" in
    --skin)
      SKIN=${2:-}
      shift 2 || { echo "screenshot.sh: --skin needs a number" >&2; exit 2; }
      case "$SKIN" in
        [1-9] | 1[0-4]) ;;
        *) echo "screenshot.sh: the skin is a number from 1 to 14" >&2; exit 2 ;;
      esac
      ;;
    --toolbar) TOOLBAR=1; shift ;;
    *) break ;;
  esac
done
OUT=${1:-docs/screenshot.png}
bash scripts/setup.sh
cmake --preset windows >/dev/null
cmake --build --preset windows -j2 --target tessarin >/dev/null
source scripts/wine-env.sh
TESSARIN_DISPLAY=${TESSARIN_DISPLAY:-78} start_xvfb
trap stop_wine_env EXIT
prepare_prefix
FOLDER=$(mktemp -d)
cp -r build/windows/AppFolder/. "$FOLDER/"
# A short history, as a few copies would leave it (UTF-8 exit record).
printf '\xef\xbb\xbf%s\r\n' "欢迎使用 Tessarin 剪贴板历史" "https://example.org/docs/clipboard" \
  "C:\\Users\\me\\Documents\\报告 2026.docx" "会议纪要：周一上午十点，三楼会议室" "SELECT name, phone FROM contacts;" \
  "收件人：张三  电话：138 0000 0000" "==========" "Lorem ipsum dolor sit amet" > "$FOLDER/temp.txt"
sed -i '2,$s/^\xef\xbb\xbf//' "$FOLDER/temp.txt"
# The skin is line 17 of the settings file "set".
if [ -n "$SKIN" ]; then sed -i "17s/.*/$SKIN\r/" "$FOLDER/set"; fi
(cd "$FOLDER" && wine explorer /desktop=tessarin,1024x700 tessarin.exe </dev/null >"$FOLDER/run.log" 2>&1 &)
for _ in $(seq 1 100); do
  xdotool search --name "Tessarin" >/dev/null 2>&1 && break
  sleep 0.2
done
# Start-up done (list loaded, skin painted): a few seconds, more on a busy machine.
sleep "${SETTLE_SECONDS:-8}"
# The toolbar's switch "开启 浮动工具栏", run as its menu item would; from inside the same Wine
# desktop, where the program's window can be found.
if [ -n "$TOOLBAR" ]; then
  wine explorer /desktop=tessarin "$PWD/build/windows/run_command.exe" kaiqigongjulan </dev/null >>"$FOLDER/run.log" 2>&1 || true
  sleep 2
fi
import -window root -crop 1024x700+0+0 "$OUT"
echo "screenshot: $OUT"
wineserver -k || true
rm -rf "$FOLDER"
