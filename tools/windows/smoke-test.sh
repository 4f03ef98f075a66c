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
#   4. it uninstalls silently, and nothing is left in Program Files or the Start menu.
#   tools/windows/smoke-test.sh [SETUP.exe]
# It needs an X display and a PulseAudio server with a null sink, named by DISPLAY, PULSE_SERVER
# and PULSE_SINK (tools/test-services.sh starts both).
set -eu
setup=$(realpath "${1:-build-windows/dist/ikm30-decoder-setup.exe}")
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
window=
for _ in $(seq 120); do
    window=$(xdotool search --name '^Декодер$' 2>/dev/null | head -n 1) && [ -n "$window" ] && break
    sleep 0.5
done
[ -n "$window" ] || fail "the main window \"Декодер\" was not shown"
step "opening the help"
xdotool windowfocus --sync "$window"
xdotool key --clearmodifiers Return
help=
for _ in $(seq 60); do
    help=$(xdotool search --name '^Help$' 2>/dev/null | head -n 1) && [ -n "$help" ] && break
    sleep 0.5
done
[ -n "$help" ] || fail "the help did not open"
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
echo "smoke-test.sh: passed"
