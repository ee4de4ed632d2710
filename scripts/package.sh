#!/usr/bin/env bash
# Makes the release from the Windows build:
#   build/package/tessarin-VERSION-win64.zip        the portable program folder, runnable as it is
#   build/package/tessarin-VERSION-win64-setup.exe  the per-user installer (NSIS)
# VERSION is the CMake project version.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
# File names are Chinese: the archiver and makensis need a UTF-8 locale.
export LC_ALL=C.UTF-8

cmake --preset windows >/dev/null
cmake --build --preset windows -j2 --target tessarin
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build/windows/CMakeCache.txt)
[ -n "$version" ] || { echo "package: no project version in build/windows/CMakeCache.txt" >&2; exit 1; }

out=build/package
stage=$out/Tessarin
rm -rf "$out"
mkdir -p "$out"
cmake --install build/windows --prefix "$stage" >/dev/null
# One write time for every file (the last commit's): the packages are the same from one build to
# the next, and the uninstaller tells an installed file from one changed since by that time.
stamp=$(git log -1 --format=%ct 2>/dev/null || date +%s)
# Installed files carry their time to 2 s (the installer keeps DOS-style times): an even second
# reads back as it was written, so the uninstaller recognises its own files.
stamp=$((stamp / 2 * 2))
find "$stage" -exec touch -h -d "@$stamp" {} +

name="tessarin-$version-win64"
(cd "$out" && cmake -E tar cf "$name.zip" --format=zip Tessarin)
# Every file and folder of the program's folder made it into the archive, names intact.
listed=$(cd "$out" && cmake -E tar tf "$name.zip" | sed 's|/$||' | LC_ALL=C sort)
expected=$(cd "$out" && find Tessarin | LC_ALL=C sort)
[ "$listed" = "$expected" ] || { echo "package: $name.zip does not hold the program's folder" >&2; exit 1; }

# The installer's file lists. Files the program rewrites (the settings, the auto-save file) and
# the sample tables are the user's data once installed.
is_data() { [[ "$1" == "set" || "$1" == "扩展设置.ini" || "$1" == "自动保存.txt" || "$1" == 样例表格/* ]]; }
filetime=$(( (stamp + 11644473600) * 10000000 ))
high=$(( filetime >> 32 )) low=$(( filetime & 0xFFFFFFFF ))
nsh=$out/files.nsh
win() { printf '%s' "${1//\//\\}"; }
stage_abs=$(cd "$stage" && pwd)
mapfile -t dirs < <(cd "$stage" && find . -mindepth 1 -type d | sed 's|^\./||' | LC_ALL=C sort)
mapfile -t files < <(cd "$stage" && find . -type f | sed 's|^\./||' | LC_ALL=C sort)
{
  echo "!macro InstallFolders"
  for d in "${dirs[@]}"; do echo "  CreateDirectory \"\$INSTDIR\\$(win "$d")\""; done
  echo "!macroend"
  for kind in Program Data; do
    echo "!macro Install${kind}Files"
    for f in "${files[@]}"; do
      if is_data "$f"; then [ $kind = Data ] || continue; else [ $kind = Program ] || continue; fi
      dir=$(dirname "$f")
      if [ "$dir" = . ]; then echo "  SetOutPath \"\$INSTDIR\""; else echo "  SetOutPath \"\$INSTDIR\\$(win "$dir")\""; fi
      echo "  File \"$stage_abs/$f\""
    done
    echo "!macroend"
  done
  echo "!macro RemoveInstalledFiles"
  for f in "${files[@]}"; do
    [ "$f" = tessarin.exe ] && continue  # removed whatever its time
    echo "  !insertmacro RemoveIfUnchanged \"$(win "$f")\" $high $low"
  done
  # Deepest folders first; a folder that still holds something stays.
  for ((i = ${#dirs[@]} - 1; i >= 0; i--)); do echo "  RMDir \"\$INSTDIR\\$(win "${dirs[i]}")\""; done
  echo "!macroend"
} >"$nsh"

makensis -V2 -INPUTCHARSET UTF8 -DVERSION="$version" -DSTAGE="$stage_abs" -DFILES="$(cd "$out" && pwd)/files.nsh" \
  -DOUTFILE="$(cd "$out" && pwd)/$name-setup.exe" packaging/tessarin.nsi
echo "package: $out/$name.zip"
echo "package: $out/$name-setup.exe"
