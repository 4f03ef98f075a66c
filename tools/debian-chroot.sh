#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors
#
# Runs a command of the project in a fresh Debian of another release, as a new user there would:
# a minimal system made with debootstrap from the same mirror as this machine's own list, this
# work tree copied into it (the files git knows, as they are now), and /proc, /sys, /dev, /dev/pts
# and /dev/shm mounted into it while something runs there. Every mount is undone when the script
# exits, however it exits; the folder is removed only when nothing is mounted under it. The
# downloaded packages are kept outside it (${XDG_CACHE_HOME:-$HOME/.cache}/ikm30-chroot/RELEASE),
# so that a second run does not fetch them again. Needs root.
#   tools/debian-chroot.sh RELEASE COMMAND...       make, run the command in /src, remove
#   tools/debian-chroot.sh create RELEASE DIR [GROUP...]
#                                                   make the system in DIR and install the groups of
#                                                   tools/packages.txt there (apt-get only)
#   tools/debian-chroot.sh run DIR COMMAND...        copy the work tree over DIR/src and run there
#   tools/debian-chroot.sh remove DIR                remove DIR
# e.g. tools/debian-chroot.sh trixie ./test.sh; tools/debian-chroot.sh trixie env LAB_QT_MAJOR=5 ./test.sh
# CI, LAB_QT_MAJOR and LAB_TEST_TIME_SCALE are handed on to the command.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
top=$(dirname "$here")
me=debian-chroot.sh

say() { echo "$me: $*" >&2; }
usage() {
    sed -n '/^#   tools/,/^# CI,/p' "$0" >&2
    exit 2
}

if [ "$(id -u)" -ne 0 ]; then
    say "needs root (debootstrap, chroot and mount)"
    exit 1
fi

# The mounts made by this process, undone in reverse order on exit.
mounted=()
unmount_all() {
    local i
    for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do
        umount "${mounted[i]}" 2>/dev/null || umount -l "${mounted[i]}" 2>/dev/null || say "could not unmount ${mounted[i]}"
    done
    mounted=()
}
trap unmount_all EXIT
trap 'exit 130' INT TERM

mount_system() {
    local root=$1
    # A mount that fails ends the script (errexit), and the exit undoes those made before it.
    mount -t proc proc "$root/proc"
    mounted+=("$root/proc")
    mount -t sysfs sysfs "$root/sys"
    mounted+=("$root/sys")
    local device
    for device in dev dev/pts dev/shm; do
        mount --bind "/$device" "$root/$device"
        mounted+=("$root/$device")
    done
    mkdir -p "$archives" "$root/var/cache/apt/archives"
    mount --bind "$archives" "$root/var/cache/apt/archives"
    mounted+=("$root/var/cache/apt/archives")
    cp -L /etc/resolv.conf "$root/etc/resolv.conf" 2>/dev/null || true
}

# Anything still mounted under a folder (another run's, or one that could not be undone).
mounts_under() {
    local dir
    dir=$(realpath -m "$1")
    awk -v dir="$dir" '$2 == dir || index($2, dir "/") == 1 { print $2 }' /proc/mounts
}

# The command inside, with a clean environment and the few variables the project reads.
in_root() {
    local root=$1
    shift
    local environment=(PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin HOME=/root
        LANG=C.UTF-8 TERM=dumb DEBIAN_FRONTEND=noninteractive)
    local name
    for name in CI LAB_QT_MAJOR LAB_TEST_TIME_SCALE; do
        [ -n "${!name:-}" ] && environment+=("$name=${!name}")
    done
    chroot "$root" /usr/bin/env -i "${environment[@]}" "$@"
}

# The mirror of this machine's own Debian list (deb822 or one-line form), and its security archive.
mirror_of() {
    local kind=$1 # main or security
    {
        awk 'BEGIN { RS = "" } /Types:[^\n]*deb( |\n|$)/ { print }' /etc/apt/sources.list.d/*.sources 2>/dev/null \
            | awk '/^URIs:/ { print $2 }' || true
        awk '$1 == "deb" { for (i = 2; i <= NF; i++) if ($i ~ /^https?:/) { print $i; break } }' \
            /etc/apt/sources.list 2>/dev/null || true
    } | if [ "$kind" = security ]; then grep -m1 'security' || true; else grep -v -m1 'security' || true; fi
}

create() {
    local release=$1 root=$2
    shift 2
    local mirror security
    archives="${XDG_CACHE_HOME:-$HOME/.cache}/ikm30-chroot/$release"
    "$here/install-deps.sh" chroot >&2
    mirror=$(mirror_of main)
    security=$(mirror_of security)
    [ -n "$mirror" ] || mirror=http://deb.debian.org/debian
    if [ -e "$root" ]; then
        say "$root exists already: remove it first (tools/debian-chroot.sh remove $root)"
        exit 1
    fi
    mkdir -p "$root" "$archives/debootstrap"
    say "making Debian $release from $mirror in $root"
    local start=$SECONDS
    debootstrap --variant=minbase --cache-dir="$archives/debootstrap" "$release" "$root" "$mirror" \
        >"$root.debootstrap.log" 2>&1 || { tail -n 20 "$root.debootstrap.log" >&2; say "debootstrap failed"; exit 1; }
    rm -f "$root.debootstrap.log"
    {
        printf 'Types: deb\nURIs: %s\nSuites: %s %s-updates\nComponents: main\n' "$mirror" "$release" "$release"
        printf 'Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg\n'
        [ -n "$security" ] && printf '\nTypes: deb\nURIs: %s\nSuites: %s-security\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' "$security" "$release"
    } >"$root/etc/apt/sources.list.d/debian.sources"
    rm -f "$root/etc/apt/sources.list"
    # No service is started inside while packages are installed; the tests start their own.
    printf '#!/bin/sh\nexit 101\n' >"$root/usr/sbin/policy-rc.d"
    chmod 755 "$root/usr/sbin/policy-rc.d"
    # The downloaded packages stay in the shared folder for the next run.
    rm -f "$root/etc/apt/apt.conf.d/docker-clean"
    printf 'Binary::apt::APT::Keep-Downloaded-Packages "true";\n' >"$root/etc/apt/apt.conf.d/90keep"
    say "Debian $release made in $((SECONDS - start)) s"
    echo "$release" >"$root/.release"
    if [ $# -gt 0 ]; then
        # The package table's names as that release resolves them.
        copy_tree "$root"
        mount_system "$root"
        start=$SECONDS
        in_root "$root" /src/tools/install-deps.sh "$@" >"$root.packages.log" 2>&1 \
            || { tail -n 30 "$root.packages.log" >&2; say "installing $* failed"; exit 1; }
        rm -f "$root.packages.log"
        unmount_all
        say "installed $* in $((SECONDS - start)) s"
    fi
}

# This work tree as git knows it, as it is now, in DIR/src: written over an earlier copy, so that
# the build folders a command made there before are kept.
copy_tree() {
    local root=$1
    mkdir -p "$root/src"
    (cd "$top" && git ls-files -z --cached --others --exclude-standard \
        | tar --null --ignore-failed-read -T - -cf -) | tar -C "$root/src" -xf -
}

run() {
    local root=$1
    shift
    [ -f "$root/.release" ] || { say "$root is no system made by tools/debian-chroot.sh create"; exit 1; }
    archives="${XDG_CACHE_HOME:-$HOME/.cache}/ikm30-chroot/$(cat "$root/.release")"
    copy_tree "$root"
    mount_system "$root"
    local status=0
    in_root "$root" sh -c 'cd /src && exec "$@"' sh "$@" || status=$?
    unmount_all
    return "$status"
}

remove() {
    local root=$1 left
    unmount_all
    left=$(mounts_under "$root")
    if [ -n "$left" ]; then
        say "not removing $root: still mounted there: $left"
        exit 1
    fi
    rm -rf --one-file-system "$root"
}

case "${1:-}" in
create)
    [ $# -ge 3 ] || usage
    shift
    create "$@"
    ;;
run)
    [ $# -ge 3 ] || usage
    shift
    run "$@"
    ;;
remove)
    [ $# -eq 2 ] || usage
    remove "$2"
    ;;
'' | -*) usage ;;
*)
    [ $# -ge 2 ] || usage
    release=$1
    shift
    scratch=$(mktemp -d /var/tmp/ikm30-chroot.XXXXXX)
    trap 'unmount_all; remove "$scratch/root"; rmdir "$scratch" 2>/dev/null || true' EXIT
    create "$release" "$scratch/root" build program tests
    run "$scratch/root" "$@"
    ;;
esac
