#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors
#
# Builds the Debian package, checks its file list, unpacks it into a scratch root, lets the unpacked
# companion code its speech sample, and starts the unpacked program from the working directory its
# desktop entry names, on the X display.
#   check_package.sh BUILD_DIRECTORY APPLICATION_ID INSTALL_PREFIX QT_MAJOR
set -eu
build=$1
id=$2
prefix=$3
qt=$4
scratch=$(mktemp -d /tmp/ikm30-package.XXXXXX)
program_pid=""
cleanup() {
    [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null
    rm -rf "$scratch"
}
trap cleanup EXIT
fail() { echo "check_package: $*" >&2; exit 1; }

(cd "$build" && cpack -G DEB -B "$scratch/out" >"$scratch/cpack.log" 2>&1) || { cat "$scratch/cpack.log" >&2; fail "cpack failed"; }
deb=$(ls "$scratch"/out/*.deb)
dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./|/|' >"$scratch/files"

for path in "$prefix/bin/ikm30-decoder" \
            "$prefix/bin/ikm30-workbook" \
            "$prefix/share/applications/org.ikm30lab.Workbook.desktop" \
            "$prefix/share/applications/$id.desktop" \
            "$prefix/share/metainfo/$id.metainfo.xml" \
            "$prefix/share/icons/hicolor/48x48/apps/$id.png" \
            "$prefix/share/icons/hicolor/scalable/apps/$id.svg" \
            "$prefix/share/ikm30-decoder/lab/Data001.txt" \
            "$prefix/share/ikm30-decoder/workbook/speech.wav"; do
    grep -qx "$path" "$scratch/files" || fail "the package lacks $path"
done
for clip in 02 03 04 05 06 07 08 09 10 11 12 13; do
    grep -qx "$prefix/share/ikm30-decoder/lab/$clip.WAV" "$scratch/files" || fail "the package lacks clip $clip.WAV"
done
depends=$(dpkg-deb -f "$deb" Depends)
# Qt 5/6: the Qt libraries the package depends on.
case "$qt" in
5) qt_libraries="libqt5widgets5 libqt5printsupport5" ;;
*) qt_libraries="libqt6widgets6 libqt6printsupport6" ;;
esac
# The libraries through their shared library dependencies, the rest as the package table says.
# libxlsxwriter's package carries its soname's version, which differs between releases (Debian 12:
# libxlsxwriter4, 13: libxlsxwriter8): the one installed here is the one the program was linked with.
table_depends=$(LAB_QT_MAJOR=$qt "$(dirname "$0")/../../tools/install-deps.sh" --depends)
xlsxwriter=$(dpkg-query -W -f='${db:Status-Abbrev} ${Package}\n' 'libxlsxwriter[0-9]*' 2>/dev/null | awk '/^ii/ { print $2 }')
[ -n "$xlsxwriter" ] || fail "no libxlsxwriter runtime package is installed"
for needed in $qt_libraries libpulse0 libsndfile1 libjpeg62-turbo $xlsxwriter $table_depends; do
    echo "$depends" | grep -q "$needed" || fail "the package does not depend on $needed: $depends"
done

dpkg -x "$deb" "$scratch/root"
# The companion finds its speech sample from its own folder, wherever it is started.
(cd / && "$scratch/root$prefix/bin/ikm30-workbook" listen --coder alaw --level -30 -o "$scratch/speech.wav") \
    >"$scratch/listen.log" 2>&1 || { cat "$scratch/listen.log" >&2; fail "the installed companion did not find its speech sample"; }
desktop="$scratch/root$prefix/share/applications/$id.desktop"
workdir=$(sed -n 's/^Path=//p' "$desktop")
exec_line=$(sed -n 's/^Exec=//p' "$desktop")
[ "$workdir" = "$prefix/share/ikm30-decoder/lab" ] || fail "unexpected working directory $workdir"
[ "$exec_line" = ikm30-decoder ] || fail "unexpected Exec=$exec_line"

if [ -z "${DISPLAY:-}" ]; then
    echo "check_package: no X display to start the program on; run through ./test.sh" >&2
    exit 77
fi
cd "$scratch/root$workdir"
env -u QT_QPA_PLATFORM "$scratch/root$prefix/bin/$exec_line" >"$scratch/program.log" 2>&1 &
program_pid=$!
sleep 3
kill -0 "$program_pid" 2>/dev/null || { cat "$scratch/program.log" >&2; fail "the installed program did not keep running"; }
# The main window stands at the top left of the screen: its silver face shows there.
import -display "$DISPLAY" -window root -crop 200x200+300+300 "$scratch/screen.png"
colour=$(convert "$scratch/screen.png" -format '%[pixel:p{10,10}]' info:)
case "$colour" in
    *"192,192,192"*|*silver*|*C0C0C0*|*c0c0c0*) ;;
    *) fail "the main window is not on the screen (saw $colour)" ;;
esac
echo "check_package: $(basename "$deb") installs and starts"
