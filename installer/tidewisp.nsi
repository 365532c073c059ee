; The Tidewisp installer: puts the screen saver into the system folder for every user of the machine,
; can make it the current user's screen saver, and registers an uninstaller that takes all of it
; away again and gives the user back the screen saver they had before.
;
; tools/package builds it; the defines name the files it packs:
;   makensis -DTARGET=x86-unicode -DSCR64=<64-bit Tidewisp.scr> -DSCR32=<32-bit Tidewisp.scr>
;            -DREADME=<readme.txt> -DLICENSE=<LICENSE.txt> -DICON=<tidewisp.ico> -DOUTFILE=<installer.exe>
;            -DVERSION_FILE=<version.nsh of a build tree, made from project(VERSION)> tidewisp.nsi
; The release is the x86-unicode build, which runs on 32- and 64-bit Windows. TARGET=amd64-unicode
; builds the same script as a 64-bit program, for testing where 32-bit programs cannot run.
;
; Command line: /S installs silently, without making Tidewisp the current screen saver unless
; /CURRENT is given too. The uninstaller takes /S as well.

!ifndef TARGET
  !define TARGET x86-unicode
!endif
Target ${TARGET}
!if ${NSIS_PTR_SIZE} > 4
  !define BITS 64
  ; ${RunningX64} is known true when building a 64-bit installer: LogicLib then leaves the labels
  ; of its other branches unused.
  !pragma warning disable 6012
!else
  !define BITS 32
!endif

!include LogicLib.nsh
!include x64.nsh
!include FileFunc.nsh
!include MUI2.nsh

!include "${VERSION_FILE}"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Tidewisp"
!define DESKTOP_KEY "Control Panel\Desktop"
; The value Windows reads for the current user's screen saver: the path of its file.
!define SAVER_VALUE "SCRNSAVE.EXE"
; What the user's screen saver was when Tidewisp was first installed, kept in the uninstall key:
; PreviousSaverKnown is 1 when there was one, then PreviousSaver holds it; 0 when there was none.
!define PREVIOUS_KNOWN "PreviousSaverKnown"
!define PREVIOUS_SAVER "PreviousSaver"

Unicode true
Name "Tidewisp ${VERSION}"
OutFile "${OUTFILE}"
RequestExecutionLevel admin
SetCompressor /SOLID lzma
; Only the uninstaller, the readme and the licence go here; the screen saver goes into the system folder.
InstallDir "$PROGRAMFILES64\Tidewisp"
ShowInstDetails show
ShowUninstDetails show
BrandingText "Tidewisp ${VERSION}"

VIProductVersion ${VERSION_QUAD}
VIFileVersion ${VERSION_QUAD}
VIAddVersionKey /LANG=1033 "ProductName" "Tidewisp"
VIAddVersionKey /LANG=1033 "ProductVersion" "${VERSION_QUAD}"
VIAddVersionKey /LANG=1033 "FileVersion" "${VERSION_QUAD}"
VIAddVersionKey /LANG=1033 "FileDescription" "Tidewisp ${VERSION} setup"
VIAddVersionKey /LANG=1033 "CompanyName" "The Tidewisp developers"
VIAddVersionKey /LANG=1033 "LegalCopyright" "Copyright (C) 2026 The Tidewisp authors"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_COMPONENTSPAGE_NODESC
!define MUI_COMPONENTSPAGE_TEXT_TOP "Tidewisp, a screen saver of flowing waves, is installed for every user of this computer. It can also become your screen saver at once."
; The licence is shown first, before anything is chosen or installed.
!insertmacro MUI_PAGE_LICENSE "${LICENSE}"
!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

; File-system redirection: a 32-bit program on 64-bit Windows that names System32 reaches SysWOW64
; unless it turns redirection off. A 64-bit program is never redirected.
!macro SystemFolderRedirection onOff
  !if ${BITS} == 32
    ${If} ${RunningX64}
      ${${onOff}X64FSRedirection}
    ${EndIf}
  !endif
!macroend

; Sets $0 to 1 when the path in $0 names one of the installed screen savers (as Windows may store
; it: long or short form, any letter case), else to 0. Call before the files are removed: the
; short form is found from the file itself.
!macro NamesOurSaver un
  Function ${un}NamesOurSaver
    Push $1
    Push $2
    StrCpy $2 $0
    StrCpy $0 0
    !insertmacro SystemFolderRedirection Disable
    ${If} $2 != ""
      StrCpy $1 "$SYSDIR\Tidewisp.scr"
      ${If} $2 == $1
        StrCpy $0 1
      ${EndIf}
      GetFullPathName /SHORT $1 $1
      ${If} $2 == $1
        StrCpy $0 1
      ${EndIf}
      ${If} ${RunningX64}
        StrCpy $1 "$WINDIR\SysWOW64\Tidewisp.scr"
        ${If} $2 == $1
          StrCpy $0 1
        ${EndIf}
        GetFullPathName /SHORT $1 $1
        ${If} $2 == $1
          StrCpy $0 1
        ${EndIf}
      ${EndIf}
    ${EndIf}
    !insertmacro SystemFolderRedirection Enable
    Pop $2
    Pop $1
  FunctionEnd
!macroend
!insertmacro NamesOurSaver ""
!insertmacro NamesOurSaver "un."

Section "Tidewisp screen saver" SecSaver
  SectionIn RO
  ; Remembered once: installing again over Tidewisp must not make Tidewisp its own predecessor.
  ClearErrors
  ReadRegDWORD $0 HKLM "${UNINSTALL_KEY}" "${PREVIOUS_KNOWN}"
  ${If} ${Errors}
    ClearErrors
    ReadRegStr $3 HKCU "${DESKTOP_KEY}" "${SAVER_VALUE}"
    ${If} ${Errors}
      StrCpy $3 ""
    ${EndIf}
    StrCpy $0 $3
    Call NamesOurSaver
    ${If} $0 == 1
      StrCpy $3 ""
    ${EndIf}
    ${If} $3 == ""
      WriteRegDWORD HKLM "${UNINSTALL_KEY}" "${PREVIOUS_KNOWN}" 0
    ${Else}
      WriteRegDWORD HKLM "${UNINSTALL_KEY}" "${PREVIOUS_KNOWN}" 1
      WriteRegStr HKLM "${UNINSTALL_KEY}" "${PREVIOUS_SAVER}" $3
    ${EndIf}
  ${EndIf}

  ${If} ${RunningX64}
    !insertmacro SystemFolderRedirection Disable
    SetOutPath $SYSDIR
    File "/oname=Tidewisp.scr" "${SCR64}"
    !insertmacro SystemFolderRedirection Enable
    SetOutPath "$WINDIR\SysWOW64"
    File "/oname=Tidewisp.scr" "${SCR32}"
  ${Else}
    SetOutPath $SYSDIR
    File "/oname=Tidewisp.scr" "${SCR32}"
  ${EndIf}

  SetOutPath $INSTDIR
  File "/oname=readme.txt" "${README}"
  File "/oname=LICENSE.txt" "${LICENSE}"
  WriteUninstaller "$INSTDIR\Uninstall.exe"

  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "Tidewisp screen saver"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "The Tidewisp developers"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$SYSDIR\Tidewisp.scr,0"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\Uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\Uninstall.exe" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
  SectionGetSize ${SecSaver} $0
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

; On 64-bit Windows the 64-bit screen saver in System32 is the one the system starts.
Section "Make Tidewisp the current screen saver" SecCurrent
  WriteRegStr HKCU "${DESKTOP_KEY}" "${SAVER_VALUE}" "$SYSDIR\Tidewisp.scr"
SectionEnd

Function .onInit
  UserInfo::GetAccountType
  Pop $0
  ${If} $0 != "admin"
    MessageBox MB_ICONSTOP "Installing Tidewisp needs an administrator's rights." /SD IDOK
    SetErrorLevel 740  ; ERROR_ELEVATION_REQUIRED
    Quit
  ${EndIf}
  ${If} ${RunningX64}
    SetRegView 64
  ${EndIf}
  ; Ticked on the page; in a silent installation only with /CURRENT.
  ${GetParameters} $0
  ClearErrors
  ${GetOptions} $0 "/CURRENT" $1
  ${If} ${Errors}
  ${AndIf} ${Silent}
    !insertmacro UnselectSection ${SecCurrent}
  ${EndIf}
FunctionEnd

Function un.onInit
  ${If} ${RunningX64}
    SetRegView 64
  ${EndIf}
FunctionEnd

Section "Uninstall"
  ; The user's screen saver goes back to what it was only while it is still Tidewisp: a screen
  ; saver chosen since is left alone.
  ClearErrors
  ReadRegStr $0 HKCU "${DESKTOP_KEY}" "${SAVER_VALUE}"
  ${IfNot} ${Errors}
    Call un.NamesOurSaver
    ${If} $0 == 1
      ReadRegDWORD $1 HKLM "${UNINSTALL_KEY}" "${PREVIOUS_KNOWN}"
      ReadRegStr $2 HKLM "${UNINSTALL_KEY}" "${PREVIOUS_SAVER}"
      ${If} $1 == 1
        WriteRegStr HKCU "${DESKTOP_KEY}" "${SAVER_VALUE}" $2
      ${Else}
        DeleteRegValue HKCU "${DESKTOP_KEY}" "${SAVER_VALUE}"
      ${EndIf}
    ${EndIf}
  ${EndIf}

  ; A screen saver that is running cannot be deleted now: it goes when Windows starts again.
  ${If} ${RunningX64}
    !insertmacro SystemFolderRedirection Disable
    Delete /REBOOTOK "$SYSDIR\Tidewisp.scr"
    !insertmacro SystemFolderRedirection Enable
    Delete /REBOOTOK "$WINDIR\SysWOW64\Tidewisp.scr"
  ${Else}
    Delete /REBOOTOK "$SYSDIR\Tidewisp.scr"
  ${EndIf}
  Delete "$INSTDIR\readme.txt"
  Delete "$INSTDIR\LICENSE.txt"
  Delete "$INSTDIR\Uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
