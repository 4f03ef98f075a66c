#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors
#
# Installs the Debian packages of the groups named, from tools/packages.txt, for the Qt that
# tools/qt-choice.sh chooses (LAB_QT_MAJOR). Without a group: what building and running the two
# programs needs (build program). Idempotent: apt-get runs only when something is missing.
#   tools/install-deps.sh [GROUP...]          install
#   tools/install-deps.sh --list [GROUP...]   print the packages, one a line
#   tools/install-deps.sh --depends           print the Debian package's Depends, one a line
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/qt-choice.sh"

mode=install
case "${1:-}" in
--list | --depends)
    mode=${1#--}
    shift
    ;;
esac
groups=("$@")
if [ "$mode" = depends ]; then
    groups=(program)
elif [ ${#groups[@]} -eq 0 ]; then
    groups=(build program)
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
    SUDO="sudo"
fi

table="$here/packages.txt"
known=$(awk '!/^#/ && NF { print $1 }' "$table" | sort -u)
for group in "${groups[@]}"; do
    if ! grep -qx "$group" <<<"$known"; then
        echo "install-deps.sh: no group $group in tools/packages.txt (there are: $(echo $known))" >&2
        exit 2
    fi
done

# The packages of the groups, by the chosen Qt's column; with --depends, what the Debian package
# names for them.
mapfile -t packages < <(awk -v qt="$LAB_QT_MAJOR" -v groups=" ${groups[*]} " -v mode="$mode" '
    /^#/ || !NF { next }
    index(groups, " " $1 " ") == 0 { next }
    {
        name = (qt == 5 && $3 != "=") ? $3 : $2
        if (name == "-") next
        if (mode == "depends") {
            if ($4 == "-") next
            name = ($4 == "=") ? name : $4
        }
        print name
    }' "$table")

# The version in a name that follows the release's default clang: the one the clang package
# depends on (apt's lists are read anew once where they know no clang yet).
if printf '%s\n' "${packages[@]}" | grep -q '@CLANG@'; then
    clang_major() {
        apt-cache show --no-all-versions clang 2>/dev/null \
            | sed -n 's/^Depends:.*\bclang-\([0-9][0-9]*\)\b.*/\1/p' | head -n 1
    }
    clang=$(clang_major)
    if [ -z "$clang" ]; then
        $SUDO apt-get update -qq
        clang=$(clang_major)
    fi
    [ -n "$clang" ] || { echo "install-deps.sh: apt knows no clang package" >&2; exit 1; }
    packages=("${packages[@]//@CLANG@/$clang}")
fi

if [ "$mode" != install ]; then
    printf '%s\n' "${packages[@]}"
    exit 0
fi

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$p")
    fi
done

if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
