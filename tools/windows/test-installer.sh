#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors
#
# Tries the Windows installer under Wine, in a prefix of its own, with installers made by
# make-installer.sh from small stand-in portable folders: a silent install into Program Files,
# the Start-menu shortcuts and the "Programs and Features" entry it makes, a second version
# installed over the first, silent uninstalls that leave nothing, and an install into a folder
# that already holds an administrator's files, which the uninstall keeps.
#   tools/windows/test-installer.sh
set -eu
here=$(cd "$(dirname "$0")" && pwd)

say() { echo "test-installer.sh: $*"; }
fail() {
    echo "test-installer.sh: FAIL: $*" >&2
    exit 1
}
now() { date +%s.%N; }
took() { echo "$1 $(now)" | awk '{ printf "%.1f s", $2 - $1 }'; }

for tool in wine wineboot wineserver makensis x86_64-w64-mingw32-gcc-posix; do
    command -v "$tool" >/dev/null 2>&1 || fail "$tool is missing; tools/install-deps.sh windows installs it"
done

started=$(now)
tmp=$(mktemp -d "${TMPDIR:-/tmp}/test-installer.XXXXXX")
# A prefix and a home of the test's own: Wine writes menu entries for new shortcuts into the home
# unless winemenubuilder is off, and asks to install Mono and Gecko unless they are off.
export WINEPREFIX="$tmp/prefix" HOME="$tmp/home" WINEDEBUG=-all DISPLAY=
export WINEDLLOVERRIDES="winemenubuilder.exe=d;mscoree=;mshtml="
# Ends only this prefix's processes.
cleanup() {
    if [ -d "$WINEPREFIX" ]; then
        wineserver -k 2>/dev/null || true
    fi
    rm -rf "$tmp"
}
trap cleanup EXIT
mkdir "$HOME"
t=$(now)
wineboot -i 2>"$tmp/wineboot.log" || fail "wineboot -i: $(cat "$tmp/wineboot.log")"
say "wineboot -i $(took "$t")"

drive_c=$WINEPREFIX/drive_c
installed=$drive_c/Program\ Files/IKM-30\ Decoder
menu=$drive_c/ProgramData/Microsoft/Windows/Start\ Menu/Programs/ИКМ-30
key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\ikm30-decoder'

# The programs wait the milliseconds they are given, as if a user had them open.
cat >"$tmp/program.c" <<'EOF'
#include <stdlib.h>
#include <windows.h>
int main(int argc, char** argv)
{
    Sleep(argc > 1 ? atoi(argv[1]) : 0);
}
EOF
x86_64-w64-mingw32-gcc-posix -Os -s -o "$tmp/program.exe" "$tmp/program.c"
x86_64-w64-mingw32-gcc-posix -municode -Os -s -o "$tmp/read_shortcut.exe" "$here/read_shortcut.c" -lole32 -luuid

# A portable folder laid out as the real one, with a nested folder, names with spaces, Cyrillic
# and a "$", and a clip large enough to count in the size.
dist="$tmp/портативная папка"
mkdir -p "$dist/platforms" "$dist/fonts/ГОСТ тип А" "$dist/lab" "$dist/workbook"
cp "$tmp/program.exe" "$dist/ikm30-decoder.exe"
cp "$tmp/program.exe" "$dist/ikm30-workbook.exe"
cp /usr/share/nsis/Contrib/Graphics/Icons/modern-install.ico "$dist/ikm30-decoder.ico"
printf '[Paths]\nPrefix = .\n' >"$dist/qt.conf"
echo dll >"$dist/Qt6Core.dll"
echo dll >"$dist/platforms/qwindows.dll"
echo otf >"$dist/fonts/ГОСТ тип А/GOST type A.otf"
echo help >"$dist/lab/Data001.txt"
head -c 300000 /dev/urandom >"$dist/lab/02.WAV"
echo note >"$dist/lab/Заметки \$1 к работе.txt"
echo wav >"$dist/workbook/speech.wav"

# What a folder holds, as sorted "./a/b" lines.
listing() { (cd "$1" && find . | LC_ALL=C sort); }
expect_same() {
    [ "$2" = "$3" ] || fail "$1:
expected:
$2
found:
$3"
}

# Names Windows cannot hold stop the build before makensis.
cp -r "$dist" "$tmp/bad"
echo x >"$tmp/bad/lab/a:b.txt"
if "$here/make-installer.sh" "$tmp/bad" 1.0.0 "$tmp/bad.exe" 2>"$tmp/bad.log"; then
    fail "make-installer.sh took a name with a colon"
fi
grep -q 'a:b.txt' "$tmp/bad.log" || fail "make-installer.sh did not name the bad file: $(cat "$tmp/bad.log")"
[ ! -e "$tmp/bad.exe" ] || fail "make-installer.sh wrote an installer from a bad folder"

# Version 1.0.0 has a file that 1.0.1 no longer has, and another program.
echo old >"$dist/lab/old.txt"
t=$(now)
"$here/make-installer.sh" "$dist" 1.0.0 "$tmp/ikm30-decoder-setup-1.0.0.exe" >/dev/null
say "make-installer.sh $(took "$t"), installer $(wc -c <"$tmp/ikm30-decoder-setup-1.0.0.exe") bytes"
dist_1_0_0=$(listing "$dist")
rm "$dist/lab/old.txt"
echo 1.0.1 >>"$dist/ikm30-decoder.exe"
"$here/make-installer.sh" "$dist" 1.0.1 "$tmp/ikm30-decoder-setup-1.0.1.exe" >/dev/null

# Wine traces every dialog it builds, message boxes too: a silent run that asks something or
# shows an error fails here (without a display the box could not open and would answer itself).
expect_no_dialog() {
    if grep -q DIALOG_CreateIndirect "$tmp/wine.log"; then
        fail "$1 showed a dialog"
    fi
}
# Usage: run_installer STATUS INSTALLER ARGUMENT...: it ends with that exit status.
run_installer() {
    expected=$1
    shift
    t=$(now)
    status=0
    WINEDEBUG=-all,trace+dialog wine "$@" 2>"$tmp/wine.log" || status=$?
    [ "$status" -eq "$expected" ] || fail "$*: exit status $status, not $expected"
    expect_no_dialog "$*"
    say "$(basename "$1") $2 $(took "$t")"
}
# The uninstaller copies itself to the temporary folder, starts the copy and returns; the copy
# is done when the prefix's last process is.
uninstall() {
    t=$(now)
    WINEDEBUG=-all,trace+dialog wine "$1\\uninstall.exe" /S 2>"$tmp/wine.log" || fail "$1\\uninstall.exe /S: exit status $?"
    wineserver -w
    expect_no_dialog "$1\\uninstall.exe /S"
    say "uninstall.exe /S $(took "$t")"
}
expect_installed() {
    expect_same "files installed by $1" "$(printf '%s\n./uninstall.exe' "$2" | LC_ALL=C sort)" "$(listing "$installed")"
    expect_same "the Start-menu folder" "$(printf '.\n./Декодер ИКМ-30.lnk\n./ИКМ-30 — варианты заданий.lnk')" "$(listing "$menu")"
    # The lab reads its files from the folder it is started in.
    expect_same "the lab's shortcut" 'C:\Program Files\IKM-30 Decoder\ikm30-decoder.exe
C:\Program Files\IKM-30 Decoder\lab
C:\Program Files\IKM-30 Decoder\ikm30-decoder.exe' \
        "$(wine "$tmp/read_shortcut.exe" 'C:\ProgramData\Microsoft\Windows\Start Menu\Programs\ИКМ-30\Декодер ИКМ-30.lnk' | tr -d '\r')"
    expect_same "the companion's shortcut" 'C:\Program Files\IKM-30 Decoder\ikm30-workbook.exe
C:\Program Files\IKM-30 Decoder
C:\Program Files\IKM-30 Decoder\ikm30-workbook.exe' \
        "$(wine "$tmp/read_shortcut.exe" 'C:\ProgramData\Microsoft\Windows\Start Menu\Programs\ИКМ-30\ИКМ-30 — варианты заданий.lnk' | tr -d '\r')"
    # reg query writes in the console's code page, which has no Cyrillic; an export is UTF-16.
    rm -f "$drive_c/key.reg"
    wine reg export "$key" 'C:\key.reg' /y >/dev/null || fail "no key $key"
    iconv -f UTF-16 -t UTF-8 "$drive_c/key.reg" | tr -d '\r' | grep '=' | LC_ALL=C sort >"$tmp/key.txt"
    expect_same "the uninstall entry" "\"DisplayIcon\"=\"C:\\\\Program Files\\\\IKM-30 Decoder\\\\ikm30-decoder.ico\"
\"DisplayName\"=\"Декодер ИКМ-30\"
\"DisplayVersion\"=\"$1\"
\"InstallLocation\"=\"C:\\\\Program Files\\\\IKM-30 Decoder\"
\"NoModify\"=dword:00000001
\"NoRepair\"=dword:00000001
\"Publisher\"=\"The IKM-30 decoder lab authors\"
\"QuietUninstallString\"=\"\\\"C:\\\\Program Files\\\\IKM-30 Decoder\\\\uninstall.exe\\\" /S\"
\"UninstallString\"=\"\\\"C:\\\\Program Files\\\\IKM-30 Decoder\\\\uninstall.exe\\\"\"" "$(grep -v EstimatedSize "$tmp/key.txt")"
    # Whole KiB per file: at least the bytes, less than one more KiB a file.
    kib=$(printf '%d' "0x$(sed -n 's/^"EstimatedSize"=dword://p' "$tmp/key.txt")")
    bytes=$(find "$installed" -type f ! -name uninstall.exe -exec cat {} + | wc -c)
    files=$(find "$installed" -type f ! -name uninstall.exe | wc -l)
    if [ $((kib * 1024)) -lt "$bytes" ] || [ $((kib * 1024)) -ge $((bytes + files * 1024)) ]; then
        fail "EstimatedSize $kib KiB for $bytes bytes in $files files"
    fi
}
expect_removed() {
    [ ! -e "$menu" ] || fail "the uninstall left the Start-menu folder: $(listing "$menu")"
    if wine reg query "$key" >/dev/null 2>&1; then
        fail "the uninstall left the key $key"
    fi
}

run_installer 0 "$tmp/ikm30-decoder-setup-1.0.0.exe" /S
expect_installed 1.0.0 "$dist_1_0_0"

# The lab left open: its program cannot be replaced, and the installer says so in its exit
# status without asking. The process takes the program's name once Wine has loaded it.
wine 'C:\Program Files\IKM-30 Decoder\ikm30-decoder.exe' 600000 &
lab=$!
tries=0
until grep -q '^C:' "/proc/$lab/cmdline" 2>/dev/null; do
    tries=$((tries + 1))
    [ "$tries" -le 100 ] || fail "the installed lab did not start"
    sleep 0.2
done
run_installer 2 "$tmp/ikm30-decoder-setup-1.0.1.exe" /S
kill "$lab"
wait "$lab" 2>/dev/null || true
cmp -s "$tmp/program.exe" "$installed/ikm30-decoder.exe" || fail "the running lab's program was replaced"

# Over the installed version: the old uninstaller takes lab/old.txt with it.
run_installer 0 "$tmp/ikm30-decoder-setup-1.0.1.exe" /S
expect_installed 1.0.1 "$(listing "$dist")"
cmp -s "$dist/ikm30-decoder.exe" "$installed/ikm30-decoder.exe" || fail "version 1.0.1's lab was not installed"
uninstall 'C:\Program Files\IKM-30 Decoder'
[ ! -e "$installed" ] || fail "the uninstall left $(listing "$installed")"
expect_removed

# An administrator's folder keeps what it held, in its own subfolders too.
shared=$drive_c/Общая
mkdir -p "$shared/lab"
echo mine >"$shared/мой.txt"
echo mine >"$shared/lab/мой.txt"
before=$(listing "$shared")
run_installer 0 "$tmp/ikm30-decoder-setup-1.0.1.exe" /S '/D=C:\Общая'
[ -f "$shared/lab/Data001.txt" ] || fail "nothing installed into C:\\Общая"
uninstall 'C:\Общая'
expect_same "the administrator's folder after the uninstall" "$before" "$(listing "$shared")"
expect_removed

say "passed in $(took "$started")"
