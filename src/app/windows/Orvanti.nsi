; The Windows installer of Orvanti: per user, without administrator rights, into
; %LOCALAPPDATA%\Programs\Orvanti, with a Start-menu shortcut, an optional start with Windows and an
; uninstaller registered for the current user. Silent with /S, both ways; /AUTOSTART chooses the
; start with Windows when installing, /PURGE the removal of the pages and settings when uninstalling
; (what a silent run cannot be asked).
;
; An Orvanti of the installed folder that runs (it easily hides behind its notification-area icon)
; holds its program file. The installer and the uninstaller ask it to close as its menu's "Sulje"
; does (Orvanti.exe --close, which waits until it is gone), and go on only then; one that does not
; close in time is reported (retry or cancel) or, in a silent run, ends the run with status 2 and
; the old program in place. An upgrade starts again the Orvanti it closed.
;
;   makensis -DVERSION=2.1.26 -DEXE=path\Orvanti.exe -DLICENSE=path\LICENSE -DREADME=path\LUEMINUT.txt
;            -DOUTFILE=path\Orvanti-2.1.26-setup.exe Orvanti.nsi
; 64-bit like the program it installs (Wine here and 64-bit Windows need no 32-bit layer).
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel user

!include "MUI2.nsh"
!include "FileFunc.nsh"
!include "LogicLib.nsh"

!define PRODUCT "Orvanti"
!define PUBLISHER "The Orvanti developers"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Orvanti"
!define RUN_KEY "Software\Microsoft\Windows\CurrentVersion\Run"
; The page files and the window's data: the shortcuts start the program here.
!define DATA_DIR "$LOCALAPPDATA\Orvanti"
; Where the program of a running Orvanti is moved aside while the new one is put in its place.
!define OLD_EXE "$INSTDIR\Orvanti.old"

; 1 when this run closed a running Orvanti, which it then starts again.
Var Restart

Name "${PRODUCT} ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\Orvanti"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
ShowInstDetails nevershow
ShowUninstDetails nevershow

VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=1035 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=1035 "FileDescription" "${PRODUCT} ${VERSION} -asennusohjelma"
VIAddVersionKey /LANG=1035 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1035 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1035 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=1035 "LegalCopyright" "Copyright (c) 2025-2026 ${PUBLISHER}. MIT License."

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_FINISHPAGE_RUN "$INSTDIR\Orvanti.exe"
!define MUI_FINISHPAGE_RUN_FUNCTION StartInstalled

!insertmacro MUI_PAGE_LICENSE "${LICENSE}"
!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_COMPONENTS
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Finnish"

LangString NOT_CLOSED ${LANG_FINNISH} "Orvanti on käynnissä eikä sulkeutunut, joten sitä ei voi korvata tai poistaa.$\r$\n$\r$\nSulje Orvanti (valikon Sulje) ja valitse Yritä uudelleen, tai keskeytä valitsemalla Peruuta."

; Puts the new program in place of the installed one. A running program's file can be renamed but
; not removed or written: the old file is moved aside, and when it then cannot be removed, an
; Orvanti of this folder runs. The new program, in the old one's place and so of the same settings
; file (Orvanti.ini beside it, which names the window's lock and door), asks that window to close.
; Windows of other copies of Orvanti.exe (their own settings files) hold nothing written here and
; go on running.
Function PutProgramInPlace
  StrCpy $Restart 0
  Delete "${OLD_EXE}"
  ${If} ${FileExists} "$INSTDIR\Orvanti.exe"
    Rename "$INSTDIR\Orvanti.exe" "${OLD_EXE}"
    Delete "${OLD_EXE}"
  ${EndIf}
  ClearErrors
  SetOverwrite try
  File "/oname=Orvanti.exe" "${EXE}"
  SetOverwrite on
  ${If} ${Errors}
    Goto failed
  ${EndIf}
  ${IfNot} ${FileExists} "${OLD_EXE}"
    Return
  ${EndIf}
  StrCpy $Restart 1
  retry:
    ExecWait '"$INSTDIR\Orvanti.exe" --close'
    Delete "${OLD_EXE}"
    ${IfNot} ${FileExists} "${OLD_EXE}"
      Return
    ${EndIf}
    ${IfNot} ${Silent}
      MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "$(NOT_CLOSED)" IDRETRY retry
    ${EndIf}
  failed:
    ; The old program back as it was: nothing is left half replaced.
    ${If} ${FileExists} "${OLD_EXE}"
      Delete "$INSTDIR\Orvanti.exe"
      Rename "${OLD_EXE}" "$INSTDIR\Orvanti.exe"
    ${EndIf}
    StrCpy $Restart 0
    SetErrorLevel 2
    Abort "$(NOT_CLOSED)"
FunctionEnd

Section "Orvanti" SecProgram
  SectionIn RO
  SetOutPath "$INSTDIR"
  Call PutProgramInPlace
  File "/oname=LICENSE.txt" "${LICENSE}"
  File "/oname=LUEMINUT.txt" "${README}"
  WriteUninstaller "$INSTDIR\Uninstall.exe"
  CreateDirectory "${DATA_DIR}"

  ; The shortcut's working folder is where the page files land.
  SetOutPath "${DATA_DIR}"
  CreateShortcut "$SMPROGRAMS\Orvanti.lnk" "$INSTDIR\Orvanti.exe" "" "$INSTDIR\Orvanti.exe" 0
  SetOutPath "$INSTDIR"

  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\Orvanti.exe,0"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\Uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\Uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  IntFmt $0 "0x%08X" $0
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" "$0"
SectionEnd

; The Run key cannot name a working folder: the program is asked for the user's data folder.
Section /o "Käynnistä Windowsin mukana" SecAutostart
  WriteRegStr HKCU "${RUN_KEY}" "Orvanti" '"$INSTDIR\Orvanti.exe" --data-dir'
SectionEnd

; Last: the Orvanti this run closed comes back, as the shortcut starts it.
Section "-Restart"
  ${If} $Restart == 1
    Call StartInstalled
  ${EndIf}
SectionEnd

LangString DESC_SecProgram ${LANG_FINNISH} "Ohjelma ja sen pikakuvake Käynnistä-valikossa."
LangString DESC_SecAutostart ${LANG_FINNISH} "Orvanti käynnistyy, kun kirjaudut Windowsiin."
!insertmacro MUI_FUNCTION_DESCRIPTION_BEGIN
  !insertmacro MUI_DESCRIPTION_TEXT ${SecProgram} $(DESC_SecProgram)
  !insertmacro MUI_DESCRIPTION_TEXT ${SecAutostart} $(DESC_SecAutostart)
!insertmacro MUI_FUNCTION_DESCRIPTION_END

Function .onInit
  ${GetParameters} $R0
  ClearErrors
  ${GetOptions} $R0 "/AUTOSTART" $R1
  IfErrors +2
  SectionSetFlags ${SecAutostart} ${SF_SELECTED}
FunctionEnd

Function StartInstalled
  SetOutPath "${DATA_DIR}"
  Exec '"$INSTDIR\Orvanti.exe"'
FunctionEnd

; A running Orvanti of this folder is asked to close before anything is removed.
Function un.CloseRunning
  retry:
    ${IfNot} ${FileExists} "$INSTDIR\Orvanti.exe"
      Return
    ${EndIf}
    ExecWait '"$INSTDIR\Orvanti.exe" --close'
    Delete "$INSTDIR\Orvanti.exe"
    ${IfNot} ${FileExists} "$INSTDIR\Orvanti.exe"
      Return
    ${EndIf}
    ${IfNot} ${Silent}
      MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "$(NOT_CLOSED)" IDRETRY retry
    ${EndIf}
    SetErrorLevel 2
    Abort "$(NOT_CLOSED)"
FunctionEnd

Section "un.Orvanti" UnSecProgram
  SectionIn RO
  Call un.CloseRunning
  DeleteRegValue HKCU "${RUN_KEY}" "Orvanti"
  Delete "$SMPROGRAMS\Orvanti.lnk"
  Delete "$INSTDIR\LICENSE.txt"
  Delete "$INSTDIR\LUEMINUT.txt"
  Delete "$INSTDIR\Uninstall.exe"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd

; Off unless chosen: the prices fetched and the settings stay for a later install.
Section /o "un.Hintasivut ja asetukset" UnSecData
  Delete "$INSTDIR\Orvanti.ini"
  RMDir /r "${DATA_DIR}"
SectionEnd

Section "-un.Folder"
  ; Only when empty: whatever the user put there stays.
  SetOutPath "$TEMP"
  RMDir "$INSTDIR"
SectionEnd

Function un.onInit
  ${un.GetParameters} $R0
  ClearErrors
  ${un.GetOptions} $R0 "/PURGE" $R1
  IfErrors +2
  SectionSetFlags ${UnSecData} ${SF_SELECTED}
FunctionEnd

LangString DESC_UnSecData ${LANG_FINNISH} "Poistaa myös haetut hintasivut ja ohjelman asetukset."
!insertmacro MUI_UNFUNCTION_DESCRIPTION_BEGIN
  !insertmacro MUI_DESCRIPTION_TEXT ${UnSecData} $(DESC_UnSecData)
!insertmacro MUI_UNFUNCTION_DESCRIPTION_END
