# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors
#
# The Qt that the scripts build with, chosen as CMake chooses it: LAB_QT_MAJOR when it is set;
# else Qt 6 where its development packages are installed, else Qt 5.15 where its are, else Qt 6,
# which tools/install-deps.sh then installs. Sourced by the scripts; exports LAB_QT_MAJOR and sets
# $build (build/ for Qt 6, build-qt5/ for Qt 5.15, so that the two builds live side by side) and
# the CMake argument array $qt_choice.
lab_installed() {
    dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'
}
if [ -z "${LAB_QT_MAJOR:-}" ]; then
    if lab_installed qt6-base-dev; then
        LAB_QT_MAJOR=6
    elif lab_installed qtbase5-dev; then
        LAB_QT_MAJOR=5
    else
        LAB_QT_MAJOR=6
    fi
fi
case "$LAB_QT_MAJOR" in
5) build=build-qt5 ;;
6) build=build ;;
*)
    echo "$(basename "$0"): LAB_QT_MAJOR must be 5 or 6, not ${LAB_QT_MAJOR}" >&2
    exit 2
    ;;
esac
export LAB_QT_MAJOR
qt_choice=(-DLAB_QT_MAJOR="$LAB_QT_MAJOR")
