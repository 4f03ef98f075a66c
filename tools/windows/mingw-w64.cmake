# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors
#
# CMake toolchain for 64-bit Windows with Debian's mingw-w64 (POSIX threads), against the
# libraries tools/windows/build-deps.sh builds. LAB_WINDOWS_DEPS is the folder they are installed
# in, which that script prints:
#   cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=tools/windows/mingw-w64.cmake \
#         -DLAB_WINDOWS_DEPS="$(tools/windows/build-deps.sh)"
# The same file builds those libraries, and its hash is part of their recipe: changing it builds
# them again.

set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(lab_triple x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${lab_triple}-gcc-posix)
set(CMAKE_CXX_COMPILER ${lab_triple}-g++-posix)
set(CMAKE_RC_COMPILER ${lab_triple}-windres)
set(CMAKE_AR ${lab_triple}-gcc-ar-posix CACHE FILEPATH "")
set(CMAKE_RANLIB ${lab_triple}-gcc-ranlib-posix CACHE FILEPATH "")

# try_compile reads this file again in a project of its own, which sees only the environment.
if(NOT LAB_WINDOWS_DEPS AND DEFINED ENV{LAB_WINDOWS_DEPS})
    set(LAB_WINDOWS_DEPS "$ENV{LAB_WINDOWS_DEPS}")
endif()
if(NOT LAB_WINDOWS_DEPS)
    message(FATAL_ERROR "LAB_WINDOWS_DEPS: the folder tools/windows/build-deps.sh prints")
endif()
set(ENV{LAB_WINDOWS_DEPS} "${LAB_WINDOWS_DEPS}")

# Libraries, headers and CMake packages only from the Windows folders; programs from the host.
set(CMAKE_FIND_ROOT_PATH "${LAB_WINDOWS_DEPS}" /usr/${lab_triple})
set(CMAKE_PREFIX_PATH "${LAB_WINDOWS_DEPS}")
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# pkg-config reads only the Windows libraries' files, and with --static: they are static
# libraries, so what they link goes on the program's link line.
set(ENV{PKG_CONFIG_LIBDIR} "${LAB_WINDOWS_DEPS}/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
set(PKG_CONFIG_ARGN --static CACHE STRING "")

# Qt for Windows runs its code generators (moc, rcc, uic) from Debian's own Qt 6 of the same
# version.
set(QT_HOST_PATH /usr)
set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake)
if(EXISTS "${LAB_WINDOWS_DEPS}/lib/cmake/Qt6/Qt6Config.cmake")
    set(Qt6_DIR "${LAB_WINDOWS_DEPS}/lib/cmake/Qt6" CACHE PATH "")
endif()
