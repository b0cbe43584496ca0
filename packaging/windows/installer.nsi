; The installer of one Orvana program for 64-bit Windows. It installs the
; program folder, a Start-menu entry and an uninstaller, and installs the
; edition's display font for every user, which the program asks for by name
; and never installs itself.
;
; makensis -DHEADER=<the program's installer.nsh> -DSTAGE=<program folder>
;          -DFILES=<its file list> -DOUTFILE=<installer.exe> installer.nsi
Unicode true
Target amd64-unicode
!include "${HEADER}"
!include "${FILES}"
!include "WinMessages.nsh"

Name "${DISPLAY_NAME}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\${PRODUCT}\${PROGRAM}"
RequestExecutionLevel admin
SetCompressor /SOLID lzma
ShowInstDetails show

VIProductVersion "${FILE_VERSION}"
VIFileVersion "${FILE_VERSION}"
VIAddVersionKey /LANG=1033 "ProductName" "${DISPLAY_NAME}"
VIAddVersionKey /LANG=1033 "CompanyName" "${COMPANY}"
VIAddVersionKey /LANG=1033 "LegalCopyright" "${COPYRIGHT}"
VIAddVersionKey /LANG=1033 "FileDescription" "${DISPLAY_NAME} installer"
VIAddVersionKey /LANG=1033 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "ProductVersion" "${VERSION}"

Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${APP_ID}"
!define FONTS_KEY "Software\Microsoft\Windows NT\CurrentVersion\Fonts"
!define SHORTCUT "$SMPROGRAMS\${PRODUCT}\${DISPLAY_NAME}.lnk"

!macro InstallFont file name
    SetOutPath "$FONTS"
    File "${STAGE}/font/${file}"
    WriteRegStr HKLM "${FONTS_KEY}" "${name} (TrueType)" "${file}"
    System::Call 'gdi32::AddFontResource(t "$FONTS\${file}") i'
!macroend

!macro RemoveFont file name
    System::Call 'gdi32::RemoveFontResource(t "$FONTS\${file}") i'
    DeleteRegValue HKLM "${FONTS_KEY}" "${name} (TrueType)"
    Delete /REBOOTOK "$FONTS\${file}"
!macroend

Function .onInit
    SetRegView 64
    SetShellVarContext all
FunctionEnd

Function un.onInit
    SetRegView 64
    SetShellVarContext all
FunctionEnd

Section "Program"
    !insertmacro ORVANA_INSTALL_FILES
    WriteUninstaller "$INSTDIR\uninstall.exe"

    !insertmacro InstallFont "${FONT_FAMILY}-Regular.ttf" "${FONT_FAMILY}"
    !insertmacro InstallFont "${FONT_FAMILY}-Bold.ttf" "${FONT_FAMILY} Bold"
    SendMessage ${HWND_BROADCAST} ${WM_FONTCHANGE} 0 0 /TIMEOUT=5000

    SetOutPath "$INSTDIR"
    CreateDirectory "$SMPROGRAMS\${PRODUCT}"
    CreateShortcut "${SHORTCUT}" "$INSTDIR\${PROGRAM}.exe" "" "$INSTDIR\${PROGRAM}.exe" 0

    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${DISPLAY_NAME}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "${COMPANY}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\${PROGRAM}.exe,0"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
    WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

; Removes exactly what was installed: the folder may be one the user chose
; and may hold files of their own.
Section "Uninstall"
    Delete "${SHORTCUT}"
    RMDir "$SMPROGRAMS\${PRODUCT}"
    !insertmacro RemoveFont "${FONT_FAMILY}-Regular.ttf" "${FONT_FAMILY}"
    !insertmacro RemoveFont "${FONT_FAMILY}-Bold.ttf" "${FONT_FAMILY} Bold"
    SendMessage ${HWND_BROADCAST} ${WM_FONTCHANGE} 0 0 /TIMEOUT=5000
    !insertmacro ORVANA_REMOVE_FILES
    Delete "$INSTDIR\uninstall.exe"
    RMDir "$INSTDIR"
    RMDir "$PROGRAMFILES64\${PRODUCT}"
    DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
