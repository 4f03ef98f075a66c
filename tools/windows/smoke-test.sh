#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors
#
# The installer under Wine, as a lab administrator and then a student meet it, in a fresh Wine
# prefix of its own:
#   1. it installs silently (/S);
#   2. the lab starts from its Start-menu entry: the main window "Декодер" is shown, Enter on its
#      first button opens the help, and the help's clip is heard: recorded from the sound server's
#      null sink through Wine's pulse driver, the sound lasts as long as the clip;
#   3. the companion's decode and variants run from the installed folder;
#   4. it uninstalls silently, and nothing is left in Program Files or the Start menu;
#   5. the portable zip, unpacked into a folder with a space and Cyrillic in its path, starts the
#      lab with its "Декодер ИКМ-30.cmd" in its laboratory folder: the help opens.
#   tools/windows/smoke-test.sh [SETUP.exe [ZIP]]
# It needs an X display and a PulseAudio server with a null sink, named by DISPLAY, PULSE_SERVER
# and PULSE_SINK (tools/test-services.sh starts both).
set -eu
setup=$(realpath "${1:-build-windows/dist/ikm30-decoder-setup.exe}")
zip=$(realpath "${2:-build-windows/dist/ikm30-decoder-windows-x64.zip}")
: "${DISPLAY:?an X display}" "${PULSE_SERVER:?a PulseAudio server}" "${PULSE_SINK:?its null sink}"

work=$(mktemp -d)
recorder=
cleanup() {
    [ -n "$recorder" ] && kill "$recorder" 2>/dev/null
    wineserver -k 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "smoke-test.sh: $*" >&2
    exit 1
}
step() { printf '  %s\n' "$*"; }
# The X window of that title, waited for up to a minute; empty if none came.
window_named() {
    local found=
    for _ in $(seq 120); do
        found=$(xdotool search --name "^$1\$" 2>/dev/null | head -n 1) && [ -n "$found" ] && break
        sleep 0.5
    done
    echo "$found"
}

export WINEPREFIX="$work/prefix" WINEDEBUG=-all HOME="$work/home"
# No Mono or Gecko, and no Linux menu entries for the Start menu's shortcuts.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
mkdir -p "$HOME"
wineboot -i >/dev/null 2>&1
wineserver -w

programs="$WINEPREFIX/drive_c/Program Files"
installed="$programs/IKM-30 Decoder"
menu="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/ИКМ-30"

step "installing silently"
wine "$setup" /S
[ -f "$installed/ikm30-decoder.exe" ] || fail "nothing installed in $installed"
[ -f "$menu/Декодер ИКМ-30.lnk" ] || fail "no Start-menu entry for the lab"

step "the lab from its Start-menu entry"
parec --device="$PULSE_SINK.monitor" --format=s16le --rate=22050 --channels=1 --file-format=wav \
    "$work/heard.wav" &
recorder=$!
wine start 'C:\ProgramData\Microsoft\Windows\Start Menu\Programs\ИКМ-30\Декодер ИКМ-30.lnk'
window=$(window_named Декодер)
[ -n "$window" ] || fail "the main window \"Декодер\" was not shown"
step "opening the help"
xdotool windowfocus --sync "$window"
xdotool key --clearmodifiers Return
[ -n "$(window_named Help)" ] || fail "the help did not open"
clip="$installed/lab/12.WAV"
length=$(soxi -D "$clip")
sleep "$(awk -v clip="$length" 'BEGIN { print clip + 3 }')"
kill "$recorder"
wait "$recorder" 2>/dev/null || true
recorder=
# The sound heard: the recording without its silent start and end.
sox "$work/heard.wav" "$work/sound.wav" silence 1 0.01 0.5% reverse silence 1 0.01 0.5% reverse
heard=$(soxi -D "$work/sound.wav" 2>/dev/null || echo 0)
step "heard ${heard} s of a clip of ${length} s"
awk -v heard="$heard" -v clip="$length" 'BEGIN { exit !(heard >= clip * 0.9 && heard <= clip + 1) }' \
    || fail "heard ${heard} s of the help's clip, which lasts ${length} s"
wineserver -k
wineserver -w

step "the companion from the installed folder"
cd "$work"
decoded=$(wine "$installed/ikm30-workbook.exe" decode 10110011)
printf '%s\n' "$decoded" | grep -q '^Величина отсчета: 64 + 32⋅0 + 16⋅0 + 8⋅1 + 4⋅1 = 76$' \
    || fail "decode printed: $decoded"
wine "$installed/ikm30-workbook.exe" variants --count 2 --seed 7 -o variants.pdf
pdftotext variants.pdf - | grep -q 'Вариант 2' || fail "variants wrote no PDF with two variants"
wineserver -w

step "uninstalling silently"
wine "$installed/uninstall.exe" /S
wineserver -w
[ ! -e "$installed" ] || fail "left in Program Files: $(find "$installed" | head -n 5)"
[ ! -e "$menu" ] || fail "the Start-menu folder is left"

step "the portable zip from a folder of its own"
stick="$work/USB stick/Лабораторные"
mkdir -p "$stick"
(cd "$stick" && unzip -q "$zip")
wine cmd /c "$(winepath -w "$stick/ikm30-decoder/Декодер ИКМ-30.cmd")"
window=$(window_named Декодер)
[ -n "$window" ] || fail "the portable lab's main window was not shown"
xdotool windowfocus --sync "$window"
xdotool key --clearmodifiers Return
[ -n "$(window_named Help)" ] || fail "the portable lab's help did not open (not started in its lab folder?)"
wineserver -k
echo "smoke-test.sh: passed"
