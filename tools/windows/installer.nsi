; SPDX-License-Identifier: GPL-3.0-or-later
; SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors
;
; The Windows installer of the lab and its teacher's companion, for all users of a machine.
; tools/windows/make-installer.sh builds it from the portable folder and passes the defines:
;   DIST            the portable folder
;   VERSION         the version shown in "Programs and Features"
;   OUTFILE         the installer to write
;   INSTALL_LIST    lines that install each file and folder of DIST
;   UNINSTALL_LIST  lines that remove exactly those, folders deepest first

Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma

!ifndef DIST | VERSION | OUTFILE | INSTALL_LIST | UNINSTALL_LIST
!error "DIST, VERSION, OUTFILE, INSTALL_LIST and UNINSTALL_LIST are defined by make-installer.sh"
!endif

!define PRODUCT "Декодер ИКМ-30"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\ikm30-decoder"
!define MENU_FOLDER "$SMPROGRAMS\ИКМ-30"
!define LAB_SHORTCUT "${MENU_FOLDER}\Декодер ИКМ-30.lnk"
!define WORKBOOK_SHORTCUT "${MENU_FOLDER}\ИКМ-30 — варианты заданий.lnk"

Name "${PRODUCT}"
BrandingText "${PRODUCT} ${VERSION}"
OutFile "${OUTFILE}"
RequestExecutionLevel admin
InstallDir "$PROGRAMFILES64\IKM-30 Decoder"
; A new version goes where the installed one is (a folder given with /D= still wins).
InstallDirRegKey HKLM "${UNINSTALL_KEY}" InstallLocation

!include MUI2.nsh

!define MUI_ICON "${DIST}/ikm30-decoder.ico"
!define MUI_UNICON "${DIST}/ikm30-decoder.ico"
!define MUI_ABORTWARNING
; No "run now" box on the finish page: the program would run elevated, as the installer does.
!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Russian"

; The installer's own version information, as Explorer's Properties show it.
VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=${LANG_RUSSIAN} "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=${LANG_RUSSIAN} "FileDescription" "Установка: ${PRODUCT}"
VIAddVersionKey /LANG=${LANG_RUSSIAN} "CompanyName" "The IKM-30 decoder lab authors"
VIAddVersionKey /LANG=${LANG_RUSSIAN} "LegalCopyright" "© 2026 The IKM-30 decoder lab authors, GPL-3.0-or-later"
VIAddVersionKey /LANG=${LANG_RUSSIAN} "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_RUSSIAN} "ProductVersion" "${VERSION}"

!macro ForAllUsers
    SetShellVarContext all
    SetRegView 64
    ; With UAC off a plain user starts the installer unelevated; it could write nothing.
    UserInfo::GetAccountType
    Pop $0
    StrCmp $0 "Admin" +4
    MessageBox MB_ICONSTOP "Нужны права администратора." /SD IDOK
    SetErrorLevel 2
    Quit
!macroend

Function .onInit
    !insertmacro ForAllUsers
FunctionEnd

Function un.onInit
    !insertmacro ForAllUsers
FunctionEnd

Section "-files" files
    ; An installed version is removed by its own uninstaller first, so that no file it had and
    ; this version has not stays behind, unknown to the new uninstaller. With _?= it runs in
    ; place and is waited for; it cannot delete itself then.
    ReadRegStr $0 HKLM "${UNINSTALL_KEY}" InstallLocation
    StrCmp $0 "" installFiles
    IfFileExists "$0\uninstall.exe" 0 installFiles
    ExecWait '"$0\uninstall.exe" /S _?=$0'
    Delete "$0\uninstall.exe"
    RMDir "$0"
installFiles:

    ClearErrors
    !include "${INSTALL_LIST}"
    WriteUninstaller "$INSTDIR\uninstall.exe"

    ; A shortcut's working folder is the output folder when it is made: the lab reads its help
    ; text and clips from the folder it is started in.
    CreateDirectory "${MENU_FOLDER}"
    SetOutPath "$INSTDIR\lab"
    CreateShortCut "${LAB_SHORTCUT}" "$INSTDIR\ikm30-decoder.exe" "" "$INSTDIR\ikm30-decoder.exe" 0
    ; The companion finds its files beside the program and offers to save in the user's folders;
    ; $DOCUMENTS would be the shared Public Documents here.
    SetOutPath "$INSTDIR"
    CreateShortCut "${WORKBOOK_SHORTCUT}" "$INSTDIR\ikm30-workbook.exe" "" "$INSTDIR\ikm30-workbook.exe" 0

    WriteRegStr HKLM "${UNINSTALL_KEY}" DisplayName "${PRODUCT}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" DisplayVersion "${VERSION}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" Publisher "The IKM-30 decoder lab authors"
    WriteRegStr HKLM "${UNINSTALL_KEY}" DisplayIcon "$INSTDIR\ikm30-decoder.ico"
    WriteRegStr HKLM "${UNINSTALL_KEY}" InstallLocation "$INSTDIR"
    WriteRegStr HKLM "${UNINSTALL_KEY}" UninstallString '"$INSTDIR\uninstall.exe"'
    WriteRegStr HKLM "${UNINSTALL_KEY}" QuietUninstallString '"$INSTDIR\uninstall.exe" /S'
    ; The size of the files above in KiB, as makensis added it up.
    SectionGetSize ${files} $1
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" EstimatedSize $1
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" NoModify 1
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" NoRepair 1

    ; A file in use (the lab left open) is skipped; what is installed is then part old, part new.
    IfErrors 0 +3
    MessageBox MB_ICONEXCLAMATION "Не все файлы удалось записать. Закройте программы ИКМ-30 и запустите установку ещё раз." /SD IDOK
    SetErrorLevel 2
SectionEnd

Section "Uninstall"
    ; Only what the installer put there: a folder chosen by mistake keeps everything else.
    !include "${UNINSTALL_LIST}"
    Delete "${LAB_SHORTCUT}"
    Delete "${WORKBOOK_SHORTCUT}"
    RMDir "${MENU_FOLDER}"
    DeleteRegKey HKLM "${UNINSTALL_KEY}"
    Delete "$INSTDIR\uninstall.exe"
    RMDir "$INSTDIR"
SectionEnd
