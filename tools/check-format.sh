#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors
#
# Checks that every C++ source of the repository is laid out as .clang-format says; lists the
# places that are not and fails. `clang-format -i FILE` puts a file right.
set -euo pipefail
cd "$(dirname "$0")/.."

./tools/install-deps.sh format
mapfile -t sources < <(git ls-files '*.cpp' '*.h')
clang-format --dry-run --Werror "${sources[@]}"
echo "check-format.sh: ${#sources[@]} files laid out as .clang-format says"
