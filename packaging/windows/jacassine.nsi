; The setup program: jacassine.scr and its sample grammar for the current user, without
; administrator rights, made the current screen saver, with an uninstaller. /S for both is silent.
; The Windows build's release target runs it with the project's version (installer.cmake):
; makensis -DVERSION=<version> -DSCR=jacassine.scr -DGRA=jacassine.gra -DICON=jacassine.ico
;          -DOUTFILE=jacassine-<version>-setup.exe jacassine.nsi
; A 64-bit setup program: Debian's makensis makes 32-bit ones by default, and Wine without its
; 32-bit part cannot start those.
Target amd64-unicode

!include "MUI2.nsh"
!include "FileFunc.nsh"

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Jacassine"
!define DESKTOP_KEY "Control Panel\Desktop"

Name "Jacassine"
OutFile "${OUTFILE}"
RequestExecutionLevel user
InstallDir "$LOCALAPPDATA\Programs\Jacassine"
SetCompressor /SOLID lzma
ManifestDPIAware true
ShowInstDetails nevershow
ShowUninstDetails nevershow
BrandingText "Jacassine ${VERSION}"

VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=1036 "ProductName" "Jacassine"
VIAddVersionKey /LANG=1036 "FileDescription" "Installation de Jacassine"
VIAddVersionKey /LANG=1036 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1036 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1036 "LegalCopyright" "© 2026 Jacassine"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_FINISHPAGE_RUN "$INSTDIR\jacassine.scr"
!define MUI_FINISHPAGE_RUN_PARAMETERS "/C"
!define MUI_FINISHPAGE_RUN_TEXT "Régler Jacassine maintenant"
!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "French"

Section "Jacassine"
  SetOutPath "$INSTDIR"
  File "/oname=jacassine.scr" "${SCR}"
  File "/oname=jacassine.gra" "${GRA}"
  WriteUninstaller "$INSTDIR\desinstaller.exe"

  ; The current screen saver; its timeout is the user's and stays as it is.
  WriteRegStr HKCU "${DESKTOP_KEY}" "SCRNSAVE.EXE" "$INSTDIR\jacassine.scr"
  WriteRegStr HKCU "${DESKTOP_KEY}" "ScreenSaveActive" "1"

  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "Jacassine"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\jacassine.scr,0"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\desinstaller.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\desinstaller.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

Section "Uninstall"
  ; The screen saver setting goes only while it still names this copy, by its full or short path.
  ReadRegStr $0 HKCU "${DESKTOP_KEY}" "SCRNSAVE.EXE"
  GetFullPathName /SHORT $1 "$INSTDIR\jacassine.scr"
  StrCmp $0 "$INSTDIR\jacassine.scr" forget_saver
  StrCmp $1 "" keep_saver
  StrCmp $0 $1 forget_saver keep_saver
  forget_saver:
    DeleteRegValue HKCU "${DESKTOP_KEY}" "SCRNSAVE.EXE"
  keep_saver:

  ; Only the files this program puts there, and the folder when nothing else is left in it.
  Delete "$INSTDIR\jacassine.scr"
  Delete "$INSTDIR\jacassine.gra"
  Delete "$INSTDIR\jacassine.ini"
  Delete "$INSTDIR\desinstaller.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd
