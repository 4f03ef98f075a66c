#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors
#
# Makes the Windows installer from the portable folder:
#   tools/windows/make-installer.sh DIST VERSION OUTFILE
# It lists DIST's files and folders into two includes of installer.nsi, the lines that install
# them and the lines that remove exactly them, and runs makensis.
set -eu

fail() {
    echo "make-installer.sh: $*" >&2
    exit 1
}

[ $# -eq 3 ] || fail "usage: make-installer.sh DIST VERSION OUTFILE"
command -v makensis >/dev/null 2>&1 || fail "makensis is missing; tools/install-deps.sh windows installs it"
here=$(cd "$(dirname "$0")" && pwd)
[ -d "$1" ] || fail "no folder $1"
dist=$(cd "$1" && pwd)
version=$2
case $3 in
/*) outfile=$3 ;;
*) outfile=$(pwd)/$3 ;;
esac
[ -d "$(dirname "$outfile")" ] || fail "no folder for $outfile"
for needed in ikm30-decoder.exe ikm30-workbook.exe ikm30-decoder.ico lab; do
    [ -e "$dist/$needed" ] || fail "$dist has no $needed"
done

cd "$dist"
# Names Windows cannot hold, control characters (a line break would split a name below), and
# anything but files and folders (a link would be copied as what it points to, a second time).
bad=$(find . -name '*[[:cntrl:]*?"<>|:\\]*' -o ! -type f ! -type d)
[ -z "$bad" ] || fail "names Windows cannot hold, or neither files nor folders, in $dist:
$bad"

work=$(mktemp -d "${TMPDIR:-/tmp}/make-installer.XXXXXX")
trap 'rm -rf "$work"' EXIT

# Text for NSIS: "$" starts a variable and a quote ends the string unless escaped.
escaped() {
    printf '%s' "$1" | sed -e 's/\$/$$/g' -e 's/"/$\\"/g'
}
# A path under $INSTDIR for a DIST path "./a/b".
installed() {
    # shellcheck disable=SC2016,SC1003 # $INSTDIR is NSIS's; tr takes "\\" for one backslash
    printf '"$INSTDIR%s"' "$(escaped "${1#.}" | tr / '\\')"
}

# Each folder, parents first, made the output folder (this makes empty ones too), then its files.
find . -type d | LC_ALL=C sort | while IFS= read -r folder; do
    printf 'SetOutPath %s\n' "$(installed "$folder")"
    find "$folder" -maxdepth 1 -type f | LC_ALL=C sort | while IFS= read -r file; do
        printf 'File "%s"\n' "$dist/${file#./}"
    done
done >"$work/install.nsh"
{
    find . -type f | LC_ALL=C sort | while IFS= read -r file; do
        printf 'Delete %s\n' "$(installed "$file")"
    done
    # A folder after everything in it; DIST's top folder is $INSTDIR, which the uninstaller
    # removes last, after itself.
    find . -mindepth 1 -depth -type d | while IFS= read -r folder; do
        printf 'RMDir %s\n' "$(installed "$folder")"
    done
} >"$work/uninstall.nsh"

# makensis decodes its arguments and names of files in the locale's character set: in the C
# locale it stops at the first Cyrillic letter.
LC_ALL=C.UTF-8 makensis -V2 -WX -INPUTCHARSET UTF8 \
    "-DDIST=$dist" "-DVERSION=$(escaped "$version")" "-DOUTFILE=$outfile" \
    "-DINSTALL_LIST=$work/install.nsh" "-DUNINSTALL_LIST=$work/uninstall.nsh" \
    "$here/installer.nsi" || fail "makensis failed on $dist"
[ -s "$outfile" ] || fail "makensis wrote no $outfile"
echo "make-installer.sh: $outfile"
