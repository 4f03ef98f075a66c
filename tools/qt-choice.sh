# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors
#
# The Qt that ./run.sh and ./test.sh build with, sourced by both: Qt 6 in build/ unless
# LAB_QT_MAJOR=5 asks for Qt 5.15, built in build-qt5/ so that the two builds live side by side.
# Sets $build and the CMake argument array $qt_choice; tools/install-deps.sh reads the same
# variable.
case "${LAB_QT_MAJOR:-6}" in
5) build=build-qt5 ;;
6) build=build ;;
*)
    echo "$(basename "$0"): LAB_QT_MAJOR must be 5 or 6, not ${LAB_QT_MAJOR}" >&2
    exit 2
    ;;
esac
qt_choice=(-DLAB_QT_MAJOR="${LAB_QT_MAJOR:-6}")
