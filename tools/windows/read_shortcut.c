// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors
//
// Prints what a Windows shortcut (.lnk) starts, as the shell reads it: the target, the working
// folder and the icon, one a line in UTF-8. test-installer.sh runs it under Wine.
#define COBJMACROS
#include <shlobj.h>
#include <stdio.h>

static void PrintLine(const wchar_t* text)
{
    char line[4 * MAX_PATH];
    WideCharToMultiByte(CP_UTF8, 0, text, -1, line, sizeof line, NULL, NULL);
    fputs(line, stdout);
    fputc('\n', stdout);
}

int wmain(int argc, wchar_t** argv)
{
    IShellLinkW* link = NULL;
    IPersistFile* file = NULL;
    wchar_t target[MAX_PATH], folder[MAX_PATH], icon[MAX_PATH];
    int iconIndex = 0;
    if (argc != 2 || FAILED(CoInitialize(NULL))
        || FAILED(CoCreateInstance(&CLSID_ShellLink, NULL, CLSCTX_INPROC_SERVER, &IID_IShellLinkW, (void**)&link))
        || FAILED(IShellLinkW_QueryInterface(link, &IID_IPersistFile, (void**)&file))
        || FAILED(IPersistFile_Load(file, argv[1], STGM_READ))
        || FAILED(IShellLinkW_GetPath(link, target, MAX_PATH, NULL, SLGP_RAWPATH))
        || FAILED(IShellLinkW_GetWorkingDirectory(link, folder, MAX_PATH))
        || FAILED(IShellLinkW_GetIconLocation(link, icon, MAX_PATH, &iconIndex))) {
        fputs("read_shortcut: cannot read the shortcut\n", stderr);
        return 1;
    }
    PrintLine(target);
    PrintLine(folder);
    PrintLine(icon);
    return 0;
}
