; The per-user installer of Tessarin (no administrator rights): the program's folder goes to
; %LOCALAPPDATA%\Programs\Tessarin, with a Start-menu entry, an optional autostart and an
; uninstall entry of the current user. Built by scripts/package.sh, which passes
;   VERSION  the release version (CMake project version)
;   STAGE    the program's folder to install
;   FILES    the generated lists of that folder (macros InstallFolders, InstallProgramFiles,
;            InstallDataFiles, RemoveInstalledFiles)
;   OUTFILE  the installer to write
;
; The program keeps the user's data in its own folder. The uninstaller removes every installed
; file that is still as it was installed; files the program or the user created or changed since
; (history, settings, favourites, saved lists) are kept unless the user agrees to remove them, and
; a silent uninstall keeps them.

; A 64-bit installer for a 64-bit program (and for Wine without its 32-bit part).
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel user

!include "MUI2.nsh"
!include "LogicLib.nsh"
!include "FileFunc.nsh"

!define APP_NAME "Tessarin"
!define APP_EXE "tessarin.exe"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Tessarin"
!define RUN_KEY "Software\Microsoft\Windows\CurrentVersion\Run"

Name "${APP_NAME}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\Tessarin"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "${APP_NAME} ${VERSION}"

VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=2052 "ProductName" "${APP_NAME}"
VIAddVersionKey /LANG=2052 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=2052 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=2052 "FileDescription" "${APP_NAME} 安装程序"
VIAddVersionKey /LANG=2052 "LegalCopyright" ""

!define MUI_ICON "${STAGE}/图标/Tessarin主图标.ico"
!define MUI_UNICON "${STAGE}/图标/Tessarin主图标.ico"
!define MUI_ABORTWARNING
!define MUI_FINISHPAGE_RUN "$INSTDIR\${APP_EXE}"

!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "SimpChinese"

!include "${FILES}"

; A file counts as unchanged when its write time is still the one it was installed with.
!macro RemoveIfUnchanged RELPATH HIGH LOW
  ClearErrors
  GetFileTime "$INSTDIR\${RELPATH}" $R0 $R1
  ${IfNot} ${Errors}
    IntFmt $R0 "%u" $R0
    IntFmt $R1 "%u" $R1
    ${If} "$R0 $R1" == "${HIGH} ${LOW}"
      Delete "$INSTDIR\${RELPATH}"
    ${EndIf}
  ${EndIf}
!macroend

; A running copy keeps its executable open: replacing or removing it would fail half-way.
!macro RefuseWhileRunning UN
Function ${UN}refuseWhileRunning
  ${If} ${FileExists} "$INSTDIR\${APP_EXE}"
    retry:
    ClearErrors
    FileOpen $0 "$INSTDIR\${APP_EXE}" a
    ${If} ${Errors}
      MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "${APP_NAME} 正在运行，请先退出它再继续。" /SD IDCANCEL IDRETRY retry
      Abort
    ${EndIf}
    FileClose $0
  ${EndIf}
FunctionEnd
!macroend
!insertmacro RefuseWhileRunning ""
!insertmacro RefuseWhileRunning "un."

Section "${APP_NAME} 主程序" SecProgram
  SectionIn RO
  Call refuseWhileRunning
  !insertmacro InstallFolders
  SetOverwrite on
  !insertmacro InstallProgramFiles
  ; The settings, the auto-save file and the sample tables are the user's once installed: an
  ; update never writes over them.
  SetOverwrite off
  !insertmacro InstallDataFiles
  SetOverwrite on

  SetOutPath "$INSTDIR"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  CreateShortCut "$SMPROGRAMS\${APP_NAME}.lnk" "$INSTDIR\${APP_EXE}" "" "$INSTDIR\${APP_EXE}" 0

  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${APP_NAME}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\${APP_EXE}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

Section /o "登录 Windows 时自动启动" SecAutostart
  WriteRegStr HKCU "${RUN_KEY}" "${APP_NAME}" '"$INSTDIR\${APP_EXE}"'
SectionEnd

!insertmacro MUI_FUNCTION_DESCRIPTION_BEGIN
  !insertmacro MUI_DESCRIPTION_TEXT ${SecProgram} "程序本身、音效、图标和样例表格，开始菜单中的快捷方式。"
  !insertmacro MUI_DESCRIPTION_TEXT ${SecAutostart} "每次登录 Windows 时启动 ${APP_NAME}，开始记录剪切板。"
!insertmacro MUI_FUNCTION_DESCRIPTION_END

; Silent installs take the autostart with /AUTOSTART.
Function .onInit
  ${GetParameters} $R0
  ClearErrors
  ${GetOptions} $R0 "/AUTOSTART" $R1
  ${IfNot} ${Errors}
    SectionSetFlags ${SecAutostart} ${SF_SELECTED}
  ${EndIf}
FunctionEnd

Section "Uninstall"
  Call un.refuseWhileRunning
  Delete "$SMPROGRAMS\${APP_NAME}.lnk"
  ; The autostart only when it still starts this copy.
  ReadRegStr $0 HKCU "${RUN_KEY}" "${APP_NAME}"
  ${If} $0 == '"$INSTDIR\${APP_EXE}"'
    DeleteRegValue HKCU "${RUN_KEY}" "${APP_NAME}"
  ${EndIf}
  DeleteRegKey HKCU "${UNINSTALL_KEY}"

  Delete "$INSTDIR\${APP_EXE}"
  Delete "$INSTDIR\uninstall.exe"
  !insertmacro RemoveInstalledFiles
  RMDir "$INSTDIR"

  ${If} ${FileExists} "$INSTDIR\*.*"
    MessageBox MB_YESNO|MB_ICONQUESTION|MB_DEFBUTTON2 \
      "${APP_NAME} 已卸载。$\r$\n$\r$\n$INSTDIR 中还保存着你的数据（历史记录、设置、固定条目、保存的列表等）。$\r$\n是否把这些数据也一起删除？（删除后无法恢复）" \
      /SD IDNO IDNO keep
    RMDir /r "$INSTDIR"
    keep:
  ${EndIf}
SectionEnd
