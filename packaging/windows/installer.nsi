; The installer of one Orvana program for 64-bit Windows. It installs the
; program folder, a Start-menu entry and an uninstaller, and installs the
; edition's display font for every user where that font is not installed
; yet; the program asks for the font by name and never installs it itself.
;
; makensis -DHEADER=<the program's installer.nsh> -DSTAGE=<program folder>
;          -DFILES=<its file list> -DOUTFILE=<installer.exe> -DICON=<icon.ico>
;          installer.nsi
Unicode true
Target amd64-unicode
; A manifest that asks for sharp text at any scaling, the current look of
; the common controls, and says which versions of Windows it was made for.
ManifestDPIAware true
ManifestSupportedOS all
XPStyle on

!include "${HEADER}"
!include "${FILES}"
!include "MUI2.nsh"
!include "LogicLib.nsh"
!include "FileFunc.nsh"
!include "WinMessages.nsh"

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${APP_ID}"
!define FONTS_KEY "Software\Microsoft\Windows NT\CurrentVersion\Fonts"
!define SHORTCUT "$SMPROGRAMS\${PRODUCT}\${DISPLAY_NAME}.lnk"
; The uninstall key's record that this installer put the display font in
; place, and so may take it away again.
!define FONT_RECORD "InstalledDisplayFont"
; The name under which a running program marks itself.
!define RUNNING_MARK "Global\${APP_ID}"
; The status a silent run ends with when the program is running.
!define STATUS_PROGRAM_RUNNING 3

Name "${DISPLAY_NAME}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\${PRODUCT}\${PROGRAM}"
; A second run installs over the first, wherever the user put it.
InstallDirRegKey HKLM "${UNINSTALL_KEY}" "InstallLocation"
RequestExecutionLevel admin
SetCompressor /SOLID lzma
ShowInstDetails show
ShowUninstDetails show
; A file that cannot be written ends the installation; skipping it would
; leave a program that does not start.
AllowSkipFiles off
BrandingText "${DISPLAY_NAME} ${VERSION}"

VIProductVersion "${FILE_VERSION}"
VIFileVersion "${FILE_VERSION}"
VIAddVersionKey /LANG=1033 "ProductName" "${DISPLAY_NAME}"
VIAddVersionKey /LANG=1033 "CompanyName" "${COMPANY}"
VIAddVersionKey /LANG=1033 "LegalCopyright" "${COPYRIGHT}"
VIAddVersionKey /LANG=1033 "FileDescription" "${DISPLAY_NAME} installer"
VIAddVersionKey /LANG=1033 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "ProductVersion" "${VERSION}"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_UNABORTWARNING
!define MUI_WELCOMEPAGE_TEXT "This installs ${DISPLAY_NAME} ${VERSION}: the program, an entry in the Start menu, and its display font ${FONT_FAMILY} unless that font is installed already.$\r$\n$\r$\nIf the program is running, close it first.$\r$\n$\r$\n$_CLICK"
!define MUI_LICENSEPAGE_TEXT_TOP "The licences of the libraries that come with it are in the folder $\"licences$\"."
!define MUI_FINISHPAGE_TEXT "${DISPLAY_NAME} is installed. Start it from the Start menu: ${PRODUCT}, ${DISPLAY_NAME}.$\r$\n$\r$\nThe folder it is installed in holds README.txt and the licences."

!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_LICENSE "${STAGE}/LICENSE.txt"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH

!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_UNPAGE_FINISH

!insertmacro MUI_LANGUAGE "English"

!macro InstallFont file name
    ; A font file still in use keeps its old version; failing the whole
    ; installation over it would help nobody.
    SetOverwrite try
    SetOutPath "$FONTS"
    File "${STAGE}/font/${file}"
    SetOverwrite on
    WriteRegStr HKLM "${FONTS_KEY}" "${name} (TrueType)" "${file}"
    System::Call 'gdi32::AddFontResourceW(w "$FONTS\${file}") i'
!macroend

!macro RemoveFont file name
    System::Call 'gdi32::RemoveFontResourceW(w "$FONTS\${file}") i'
    DeleteRegValue HKLM "${FONTS_KEY}" "${name} (TrueType)"
    Delete /REBOOTOK "$FONTS\${file}"
!macroend

; Whether the program is running: it holds its mark for as long as it runs.
; An installer of another user may not open the mark, but being refused
; tells that it exists. Leaves 1 or 0 on the stack.
!macro ProgramRunningFunction un
Function ${un}ProgramRunning
    Push $0
    Push $1
    System::Call 'kernel32::OpenMutexW(i 0x00100000, i 0, w "${RUNNING_MARK}") p .r0 ?e'
    Pop $1
    ${If} $0 P<> 0
        System::Call 'kernel32::CloseHandle(p r0)'
        StrCpy $1 1
    ${ElseIf} $1 = 5
        StrCpy $1 1
    ${Else}
        StrCpy $1 0
    ${EndIf}
    Pop $0
    Exch $1
FunctionEnd
!macroend
!insertmacro ProgramRunningFunction ""
!insertmacro ProgramRunningFunction "un."

; Says why a silent run stops, on the standard error of whoever started it
; where there is one (a silent run shows no window), and in the log.
!macro SayFunction un
Function ${un}Say
    Exch $0
    Push $1
    DetailPrint "$0"
    System::Call 'kernel32::GetStdHandle(i -12) p .r1'
    ${If} $1 P<> 0
    ${AndIf} $1 P<> -1
        FileWrite $1 "$0$\r$\n"
    ${EndIf}
    Pop $1
    Pop $0
FunctionEnd
!macroend
!insertmacro SayFunction ""
!insertmacro SayFunction "un."

; Files in use by the running program cannot be replaced or removed: the user
; closes the program, or the run ends here, having changed nothing.
!macro EnsureNotRunningFunction un action
Function ${un}EnsureNotRunning
    Push $0
    ${Do}
        Call ${un}ProgramRunning
        Pop $0
        ${If} $0 = 0
            ${Break}
        ${EndIf}
        ${If} ${Silent}
            Push "${DISPLAY_NAME} is running. Close it, then ${action} again."
            Call ${un}Say
            SetErrorLevel ${STATUS_PROGRAM_RUNNING}
            Quit
        ${EndIf}
        MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION \
            "${DISPLAY_NAME} is running.$\r$\n$\r$\nClose it (its Quit button), then press Retry." \
            IDRETRY retry
        SetErrorLevel ${STATUS_PROGRAM_RUNNING}
        Quit
        retry:
    ${Loop}
    Pop $0
FunctionEnd
!macroend
!insertmacro EnsureNotRunningFunction "" "install"
!insertmacro EnsureNotRunningFunction "un." "uninstall"

; Whether the display font is there already, installed by the user or by
; another program: the file in the Fonts folder, or the family known to the
; system under any file name, for every user or for this one. Leaves 1 or 0
; on the stack.
Function FontPresent
    Push $0
    Push $1
    Push $2
    Push $3
    StrCpy $3 0
    ${If} ${FileExists} "$FONTS\${FONT_FAMILY}-Regular.ttf"
    ${OrIf} ${FileExists} "$FONTS\${FONT_FAMILY}-Bold.ttf"
        StrCpy $3 1
    ${Else}
        ; The system names the face it chose for the family asked for; it
        ; chooses another one only where the family is missing.
        System::Call 'user32::GetDC(p 0) p .r0'
        System::Call 'gdi32::CreateFontW(i 0, i 0, i 0, i 0, i 400, i 0, i 0, i 0, i 1, i 0, i 0, i 0, i 0, w "${FONT_FAMILY}") p .r1'
        System::Call 'gdi32::SelectObject(p r0, p r1) p .r2'
        System::Call 'gdi32::GetTextFaceW(p r0, i ${NSIS_MAX_STRLEN}, w .r3) i'
        System::Call 'gdi32::SelectObject(p r0, p r2)'
        System::Call 'gdi32::DeleteObject(p r1)'
        System::Call 'user32::ReleaseDC(p 0, p r0)'
        ${If} $3 == "${FONT_FAMILY}"
            StrCpy $3 1
        ${Else}
            StrCpy $3 0
        ${EndIf}
    ${EndIf}
    Pop $2
    Pop $1
    Pop $0
    Exch $3
FunctionEnd

Function .onInit
    SetRegView 64
    SetShellVarContext all
    Call EnsureNotRunning
FunctionEnd

Function un.onInit
    SetRegView 64
    SetShellVarContext all
    Call un.EnsureNotRunning
FunctionEnd

Section "Program"
    ; The program may have been started since the first pages.
    Call EnsureNotRunning

    ; The font is this installer's to update if an earlier run installed it;
    ; otherwise it installs it only where the font is missing.
    ReadRegDWORD $0 HKLM "${UNINSTALL_KEY}" "${FONT_RECORD}"
    ${If} $0 <> 1
        Call FontPresent
        Pop $1
        ${If} $1 = 1
            StrCpy $0 0
            DetailPrint "The font ${FONT_FAMILY} is installed already; it is left as it is."
        ${Else}
            StrCpy $0 1
        ${EndIf}
    ${EndIf}

    !insertmacro ORVANA_INSTALL_FILES
    WriteUninstaller "$INSTDIR\uninstall.exe"

    ${If} $0 = 1
        !insertmacro InstallFont "${FONT_FAMILY}-Regular.ttf" "${FONT_FAMILY}"
        !insertmacro InstallFont "${FONT_FAMILY}-Bold.ttf" "${FONT_FAMILY} Bold"
        SendMessage ${HWND_BROADCAST} ${WM_FONTCHANGE} 0 0 /TIMEOUT=5000
    ${EndIf}

    SetOutPath "$INSTDIR"
    CreateDirectory "$SMPROGRAMS\${PRODUCT}"
    CreateShortcut "${SHORTCUT}" "$INSTDIR\${PROGRAM}.exe" "" "$INSTDIR\${PROGRAM}.exe" 0 \
        SW_SHOWNORMAL "" "${SUMMARY}"

    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${DISPLAY_NAME}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "${COMPANY}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\${PROGRAM}.exe,0"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
    WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
    ; What the folder holds now, in KiB, for the list of installed programs.
    ${GetSize} "$INSTDIR" "/S=0K" $1 $2 $3
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" $1
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "${FONT_RECORD}" $0
SectionEnd

; Removes exactly what was installed: the folder may be one the user chose
; and may hold files of their own, and the font stays unless this program's
; installer put it there.
Section "Uninstall"
    Call un.EnsureNotRunning

    ReadRegDWORD $0 HKLM "${UNINSTALL_KEY}" "${FONT_RECORD}"
    Delete "${SHORTCUT}"
    RMDir "$SMPROGRAMS\${PRODUCT}"
    ${If} $0 = 1
        !insertmacro RemoveFont "${FONT_FAMILY}-Regular.ttf" "${FONT_FAMILY}"
        !insertmacro RemoveFont "${FONT_FAMILY}-Bold.ttf" "${FONT_FAMILY} Bold"
        SendMessage ${HWND_BROADCAST} ${WM_FONTCHANGE} 0 0 /TIMEOUT=5000
    ${EndIf}
    !insertmacro ORVANA_REMOVE_FILES
    Delete "$INSTDIR\uninstall.exe"
    RMDir "$INSTDIR"
    RMDir "$PROGRAMFILES64\${PRODUCT}"
    DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
