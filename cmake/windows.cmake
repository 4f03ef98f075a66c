# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors

# The Windows build: each .exe carries the program's icon and version information and opens no
# console window; `cmake --install` lays out the portable folder that tools/windows/package.sh
# zips and wraps in the installer:
#   ikm30-decoder.exe, ikm30-workbook.exe, the DLLs they load and qt.conf
#   "Декодер ИКМ-30.cmd"                starts the lab in lab/ (for the zip, which has no Start menu)
#   platforms/, styles/, imageformats/  Qt's plugins
#   translations/qtbase_ru.qm           Qt's own texts in Russian
#   fonts/                              the stand-in faces Windows lacks, loaded at start-up
#   lab/                                the laboratory folder the lab is started in
#   workbook/speech.wav                 the companion's speech sample

enable_language(RC)

set(LAB_WINDOWS_ICON "${CMAKE_BINARY_DIR}/assets/icons/program.ico")

function(lab_windows_program target description)
    set(LAB_RC_ICON "${LAB_WINDOWS_ICON}")
    set(LAB_RC_NAME "${target}")
    set(LAB_RC_DESCRIPTION "${description}")
    set(rc "${CMAKE_BINARY_DIR}/windows/${target}.rc")
    configure_file("${CMAKE_SOURCE_DIR}/assets/windows/program.rc.in" "${rc}" @ONLY)
    target_sources(${target} PRIVATE "${rc}")
    set_source_files_properties("${rc}" PROPERTIES OBJECT_DEPENDS "${LAB_WINDOWS_ICON}")
    add_dependencies(${target} windows-icon)
    set_target_properties(${target} PROPERTIES WIN32_EXECUTABLE ON)
endfunction()

lab_windows_program(ikm30-decoder "Лабораторная работа: декодер системы передачи ИКМ-30")
lab_windows_program(ikm30-workbook "ИКМ-30: варианты заданий")

# The folder's contents. The build's own files:
if(CMAKE_INSTALL_PREFIX_INITIALIZED_TO_DEFAULT)
    set(CMAKE_INSTALL_PREFIX "${CMAKE_BINARY_DIR}/dist/ikm30-decoder" CACHE PATH "The portable folder" FORCE)
endif()
install(TARGETS ikm30-decoder ikm30-workbook RUNTIME DESTINATION .)
install(FILES "${CMAKE_SOURCE_DIR}/assets/windows/qt.conf" DESTINATION .)
# The portable folder's way to start the lab in its laboratory folder, as the Start-menu entry does.
install(FILES "${CMAKE_SOURCE_DIR}/assets/windows/Декодер ИКМ-30.cmd" DESTINATION .)
install(FILES "${LAB_WINDOWS_ICON}" DESTINATION . RENAME ikm30-decoder.ico)
install(FILES ${LAB_FILES} DESTINATION lab)
install(FILES "${WORKBOOK_SPEECH_SAMPLE}" DESTINATION workbook)

# Qt, from the folder tools/windows/build-deps.sh built it in.
foreach(module Core Gui Widgets PrintSupport)
    install(FILES "${LAB_WINDOWS_DEPS}/bin/Qt6${module}.dll" DESTINATION .)
endforeach()
install(FILES "${LAB_WINDOWS_DEPS}/plugins/platforms/qwindows.dll" DESTINATION platforms)
install(FILES "${LAB_WINDOWS_DEPS}/plugins/styles/qwindowsvistastyle.dll" DESTINATION styles)
install(FILES "${LAB_WINDOWS_DEPS}/plugins/imageformats/qjpeg.dll" "${LAB_WINDOWS_DEPS}/plugins/imageformats/qico.dll"
        DESTINATION imageformats)

# The compiler's runtime, from Debian's mingw-w64.
foreach(dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
    find_file(lab_runtime_${dll} ${dll} NO_CACHE REQUIRED
              PATHS /usr/lib/gcc/x86_64-w64-mingw32/12-posix /usr/x86_64-w64-mingw32/lib
              NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
    install(FILES "${lab_runtime_${dll}}" DESTINATION .)
endforeach()

# Qt's Russian texts are the same file on every system: the build machine's copy.
find_file(LAB_QT_RUSSIAN qtbase_ru.qm PATHS /usr/share/qt6/translations NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
install(FILES "${LAB_QT_RUSSIAN}" DESTINATION translations)
file(COPY "${LAB_QT_RUSSIAN}" DESTINATION "${CMAKE_BINARY_DIR}/bin/translations")

# The stand-in faces: Old Standard TT for the decorative face, and the faces the companion's pages
# are set in, so that its PDFs come out as they do on Linux; with their licences.
set(lab_shipped_fonts
    /usr/share/fonts/truetype/fonts-oldstandard/OldStandard-Regular.ttf
    /usr/share/fonts/truetype/fonts-oldstandard/OldStandard-Bold.ttf
    /usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf
    /usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf
    /usr/share/fonts/truetype/liberation2/LiberationMono-Regular.ttf
    /usr/share/fonts/truetype/liberation2/LiberationMono-Bold.ttf)
install(FILES ${lab_shipped_fonts} DESTINATION fonts)
# The build tree's programs find them beside themselves too.
file(COPY ${lab_shipped_fonts} DESTINATION "${CMAKE_BINARY_DIR}/bin/fonts")
install(FILES /usr/share/doc/fonts-oldstandard/copyright DESTINATION fonts RENAME OldStandard-copyright.txt)
install(FILES /usr/share/doc/fonts-liberation2/copyright DESTINATION fonts RENAME Liberation-copyright.txt)
