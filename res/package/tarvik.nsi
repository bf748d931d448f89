; The Windows installer: tarvik.exe with solution.txt, the licence and the third-party notices
; beside it in Program Files, a Start-menu shortcut that starts in that folder and carries the
; program's AppUserModelID, an entry in the list of installed programs with the size really
; installed, and an uninstaller that removes every file it put there. Both speak English, or
; Chinese on a Chinese system, as the program does. Neither replaces nor removes a running
; tarvik.exe, nor does the uninstaller remove anything while tarvik-strategy.exe runs. /S installs and uninstalls silently. The command-line tool tarvik-strategy.exe
; goes beside the program; its folder goes on the system's PATH only when the user picks that
; component (unpicked at first) or gives /PATH, and the uninstaller takes it off again.
; makensis gets VERSION, OUTFILE, PROGRAM, STRATEGY_TOOL, SOLUTION, README, LICENCE, NOTICES,
; LICENCE_PAGE and ICON with -D.
Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
ManifestDPIAware true

!include "MUI2.nsh"
!include "x64.nsh"
!include "LogicLib.nsh"
!include "FileFunc.nsh"
!include "StrFunc.nsh"
${StrStr}
${UnStrRep}

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Tarvik"
; The program's own identity, so that the taskbar groups the running window with the shortcut.
!define APP_ID "Tarvik.AppID.NoVersion"
; The class of the program's frame window: while one exists, tarvik.exe is in use.
!define FRAME_CLASS "TarvikFrame"
; The status of a setup or uninstall that stops because Tarvik runs.
!define STATUS_IN_USE 3
; Where Windows keeps the PATH of every user.
!define ENVIRONMENT_KEY "SYSTEM\CurrentControlSet\Control\Session Manager\Environment"

Name "Tarvik"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\Tarvik"
RequestExecutionLevel admin
BrandingText "Tarvik ${VERSION}"

VIProductVersion "${VERSION}"
VIFileVersion "${VERSION}"
VIAddVersionKey /LANG=0 "ProductName" "Tarvik"
VIAddVersionKey /LANG=0 "FileDescription" "Tarvik Setup"
VIAddVersionKey /LANG=0 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "LegalCopyright" "Tarvik developers, MIT licence"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
; The licence asks for no agreement: the page informs and goes on with Next.
!define MUI_LICENSEPAGE_BUTTON "$(^NextBtn)"
!define MUI_LICENSEPAGE_TEXT_BOTTOM "$(LicenceNote)"
!insertmacro MUI_PAGE_LICENSE "${LICENCE_PAGE}"
!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_RUN "$INSTDIR\tarvik.exe"
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
; The first language is the one for every system that is not Chinese.
!insertmacro MUI_LANGUAGE "English"
!insertmacro MUI_LANGUAGE "SimpChinese"

LangString LicenceNote ${LANG_ENGLISH} "Tarvik is free software under the MIT licence; the notices of the libraries it carries follow the licence. Click Next to continue."
LangString LicenceNote ${LANG_SIMPCHINESE} "Tarvik 是遵循 MIT 许可证的自由软件；许可证之后是它所含程序库的声明。单击“下一步”继续。"
LangString SetupInUse ${LANG_ENGLISH} "Tarvik is running, so its files cannot be replaced.$\r$\n$\r$\nClose Tarvik (Alt+F4, or Exit on its File menu), then click Retry. Cancel stops the setup and changes nothing."
LangString SetupInUse ${LANG_SIMPCHINESE} "Tarvik 正在运行，无法替换它的文件。$\r$\n$\r$\n请关闭 Tarvik（按 Alt+F4，或选择“文件”菜单中的“退出”），然后单击“重试”。单击“取消”将停止安装，不做任何更改。"
LangString UninstallInUse ${LANG_ENGLISH} "Tarvik is running, so it cannot be removed.$\r$\n$\r$\nClose Tarvik (Alt+F4, or Exit on its File menu), then click Retry. Cancel stops the uninstall and leaves Tarvik as it is."
LangString UninstallInUse ${LANG_SIMPCHINESE} "Tarvik 正在运行，无法卸载。$\r$\n$\r$\n请关闭 Tarvik（按 Alt+F4，或选择“文件”菜单中的“退出”），然后单击“重试”。单击“取消”将停止卸载，Tarvik 保持不变。"
LangString ToolInUse ${LANG_ENGLISH} "tarvik-strategy is running, so it cannot be removed.$\r$\n$\r$\nLet it finish or stop it (Ctrl+C in its window), then click Retry. Cancel stops the uninstall and leaves Tarvik as it is."
LangString ToolInUse ${LANG_SIMPCHINESE} "tarvik-strategy 正在运行，无法卸载。$\r$\n$\r$\n请等它运行完毕或停止它（在它的窗口中按 Ctrl+C），然后单击“重试”。单击“取消”将停止卸载，Tarvik 保持不变。"
LangString PathSection ${LANG_ENGLISH} "Command-line tool on the PATH"
LangString PathSection ${LANG_SIMPCHINESE} "将命令行工具加入 PATH"
LangString PathTooLong ${LANG_ENGLISH} "The PATH is too long for the setup to change safely; it is left as it is. To run tarvik-strategy from any folder, add $INSTDIR to it yourself."
LangString PathTooLong ${LANG_SIMPCHINESE} "PATH 太长，安装程序无法安全地修改它，因此保持不变。若要在任何文件夹中运行 tarvik-strategy，请自行将 $INSTDIR 加入 PATH。"
LangString NeedsX64 ${LANG_ENGLISH} "Tarvik needs 64-bit Windows."
LangString NeedsX64 ${LANG_SIMPCHINESE} "Tarvik 需要 64 位 Windows。"

; Chinese for a Chinese user interface, whatever the region; English for every other: the rule
; the program itself follows.
!macro ChooseLanguage
    System::Call 'kernel32::GetUserDefaultUILanguage() i .r0'
    IntOp $0 $0 & 0x3FF
    ${If} $0 = 0x04
        StrCpy $LANGUAGE ${LANG_SIMPCHINESE}
    ${Else}
        StrCpy $LANGUAGE ${LANG_ENGLISH}
    ${EndIf}
!macroend

; The uninstaller runs from a copy of itself in a temporary folder, which it asks Windows to remove
; at the next start before the copy itself, so that the folder, still full then, would stay behind
; empty. Asked again once the copy is made, the folder goes after it.
!macro ForgetTemporaryCopy
    ${If} $EXEDIR != $INSTDIR
        RMDir /REBOOTOK "$EXEDIR"
    ${EndIf}
!macroend

; Tarvik is not closed behind its user's back: the user is asked to close it, and a silent run
; stops with STATUS_IN_USE, having changed nothing.
!macro RefuseWhileRunning MESSAGE
    look_again:
    FindWindow $0 "${FRAME_CLASS}"
    ${If} $0 <> 0
        MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "$(${MESSAGE})" /SD IDCANCEL IDRETRY look_again
        SetErrorLevel ${STATUS_IN_USE}
        !ifdef __UNINSTALL__
            !insertmacro ForgetTemporaryCopy
        !endif
        Quit
    ${EndIf}
!macroend

Function .onInit
    !insertmacro ChooseLanguage
    ${IfNot} ${RunningX64}
        MessageBox MB_OK|MB_ICONSTOP "$(NeedsX64)"
        Abort
    ${EndIf}
    SetRegView 64
    SetShellVarContext all
    !insertmacro RefuseWhileRunning SetupInUse
    Call PickPathFromCommandLine
FunctionEnd

Function un.onInit
    !insertmacro ChooseLanguage
    SetRegView 64
    SetShellVarContext all
    !insertmacro RefuseWhileRunning UninstallInUse
FunctionEnd

; The shortcut's System.AppUserModel.ID, written through the shell link's property store.
; $0: the shortcut; $1: the identifier.
!define CLSID_ShellLink "{00021401-0000-0000-C000-000000000046}"
!define IID_IShellLinkW "{000214F9-0000-0000-C000-000000000046}"
!define IID_IPersistFile "{0000010B-0000-0000-C000-000000000046}"
!define IID_IPropertyStore "{886D8EEB-8CF2-4446-8D02-CDBA1DBDCF99}"
!define FMTID_AppUserModel "{9F4C2855-9F79-4B39-A8D0-E1D42DE1D5F3}"
!define PID_AppUserModel_ID 5
!define VT_LPWSTR 31
!define STGM_READWRITE 2
Function SetShortcutAppID
    System::Call 'ole32::CoCreateInstance(g "${CLSID_ShellLink}", p 0, i 1, g "${IID_IShellLinkW}", *p .r2) i .r3'
    ${If} $3 <> 0
        Return
    ${EndIf}
    System::Call '$2->0(g "${IID_IPersistFile}", *p .r4) i .r3'
    ${If} $3 = 0
        System::Call '$4->5(w r0, i ${STGM_READWRITE}) i .r3'
        ${If} $3 = 0
            System::Call '$2->0(g "${IID_IPropertyStore}", *p .r5) i .r3'
            ${If} $3 = 0
                ; PROPERTYKEY { fmtid, pid } and a PROPVARIANT holding a wide string.
                System::Call '*(g "${FMTID_AppUserModel}", i ${PID_AppUserModel_ID}) p .r6'
                System::Call '*(&i2 ${VT_LPWSTR}, &i2 0, &i2 0, &i2 0, w r1, p 0) p .r7'
                System::Call '$5->6(p r6, p r7) i .r3'
                ${If} $3 = 0
                    System::Call '$5->7() i .r3'
                ${EndIf}
                System::Free $7
                System::Free $6
                System::Call '$5->2()'
                ${If} $3 = 0
                    System::Call '$4->6(p 0, i 1) i .r3'
                ${EndIf}
            ${EndIf}
        ${EndIf}
        System::Call '$4->2()'
    ${EndIf}
    System::Call '$2->2()'
FunctionEnd

Section "Tarvik" SectionProgram
    SectionIn RO
    SetOutPath "$INSTDIR"
    File "/oname=tarvik.exe" "${PROGRAM}"
    File "/oname=tarvik-strategy.exe" "${STRATEGY_TOOL}"
    File "/oname=solution.txt" "${SOLUTION}"
    File "/oname=README.txt" "${README}"
    File "/oname=LICENSE.txt" "${LICENCE}"
    File "/oname=THIRD-PARTY-NOTICES.txt" "${NOTICES}"
    WriteUninstaller "$INSTDIR\uninstall.exe"

    ; The shortcut's working folder is the output path: the folder that holds solution.txt.
    CreateShortCut "$SMPROGRAMS\Tarvik.lnk" "$INSTDIR\tarvik.exe" "" "$INSTDIR\tarvik.exe" 0
    StrCpy $0 "$SMPROGRAMS\Tarvik.lnk"
    StrCpy $1 "${APP_ID}"
    Call SetShortcutAppID

    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "Tarvik"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "Tarvik"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\tarvik.exe,0"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
    WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
    ; What the folder holds now, uninstaller included, in KB.
    ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

; Appends the install folder to the PATH of every user, unless it is there already, and notes in
; the uninstall entry that it did. NSIS holds strings of NSIS_MAX_STRLEN characters: a PATH that
; does not fit (ReadRegStr fails) or would not fit afterwards is left alone rather than cut short.
Section /o "$(PathSection)" SectionPath
    ClearErrors
    ReadRegStr $0 HKLM "${ENVIRONMENT_KEY}" "Path"
    StrLen $1 "$0;$INSTDIR;"
    ${If} ${Errors}
    ${OrIf} $1 >= ${NSIS_MAX_STRLEN}
        MessageBox MB_OK|MB_ICONINFORMATION "$(PathTooLong)" /SD IDOK
        Return
    ${EndIf}
    ${StrStr} $1 ";$0;" ";$INSTDIR;"
    ${If} $1 != ""
        Return
    ${EndIf}
    ${If} $0 == ""
        StrCpy $0 "$INSTDIR"
    ${Else}
        StrCpy $1 $0 1 -1
        ${If} $1 == ";"
            StrCpy $0 "$0$INSTDIR"
        ${Else}
            StrCpy $0 "$0;$INSTDIR"
        ${EndIf}
    ${EndIf}
    WriteRegExpandStr HKLM "${ENVIRONMENT_KEY}" "Path" "$0"
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "AddedToPath" 1
    SendMessage ${HWND_BROADCAST} ${WM_SETTINGCHANGE} 0 "STR:Environment" /TIMEOUT=5000
SectionEnd

; /PATH on the command line picks the component, for silent installs.
Function PickPathFromCommandLine
    ${GetParameters} $0
    ClearErrors
    ${GetOptions} $0 "/PATH" $1
    ${IfNot} ${Errors}
        SectionSetFlags ${SectionPath} ${SF_SELECTED}
    ${EndIf}
FunctionEnd

; Takes the install folder off the PATH again, where the setup put it there.
Function un.RemoveFromPath
    ReadRegDWORD $0 HKLM "${UNINSTALL_KEY}" "AddedToPath"
    ${If} $0 <> 1
        Return
    ${EndIf}
    ClearErrors
    ReadRegStr $0 HKLM "${ENVIRONMENT_KEY}" "Path"
    ${If} ${Errors}
        Return
    ${EndIf}
    ${UnStrRep} $1 ";$0;" ";$INSTDIR;" ";"
    ; Without the separators put round it for the search.
    StrCpy $1 $1 -1 1
    ${If} $1 != $0
        WriteRegExpandStr HKLM "${ENVIRONMENT_KEY}" "Path" "$1"
        SendMessage ${HWND_BROADCAST} ${WM_SETTINGCHANGE} 0 "STR:Environment" /TIMEOUT=5000
    ${EndIf}
FunctionEnd

Section "Uninstall"
    ; The command-line tool has no window to look for: a running one shows itself by refusing to
    ; be deleted. It goes first, so that stopping there leaves everything else as it was.
    tool_again:
    ClearErrors
    Delete "$INSTDIR\tarvik-strategy.exe"
    ${If} ${Errors}
        MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "$(ToolInUse)" /SD IDCANCEL IDRETRY tool_again
        SetErrorLevel ${STATUS_IN_USE}
        !insertmacro ForgetTemporaryCopy
        Quit
    ${EndIf}
    Call un.RemoveFromPath
    Delete "$SMPROGRAMS\Tarvik.lnk"
    Delete "$INSTDIR\tarvik.exe"
    Delete "$INSTDIR\solution.txt"
    Delete "$INSTDIR\README.txt"
    Delete "$INSTDIR\LICENSE.txt"
    Delete "$INSTDIR\THIRD-PARTY-NOTICES.txt"
    Delete "$INSTDIR\uninstall.exe"
    RMDir "$INSTDIR"
    DeleteRegKey HKLM "${UNINSTALL_KEY}"
    !insertmacro ForgetTemporaryCopy
SectionEnd
