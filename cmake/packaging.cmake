# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors

# Installation and the Debian package: the program, its laboratory folder (the spoken clips and
# the help text it reads from its working directory), the desktop entry that starts it in that
# folder, the AppStream metainfo and the icons; the companion and its speech sample.

if(CMAKE_INSTALL_PREFIX_INITIALIZED_TO_DEFAULT)
    set(CMAKE_INSTALL_PREFIX "/usr" CACHE PATH "Installation prefix" FORCE)
endif()
include(GNUInstallDirs)

set(LAB_INSTALL_DIR "${CMAKE_INSTALL_FULL_DATADIR}/ikm30-decoder/lab")
set(LAB_HOMEPAGE_URL "https://ikm30-lab.example.org" CACHE STRING "The project's web page, as the metainfo names it")
set(LAB_SCREENSHOT_BASE_URL "https://ikm30-lab.example.org/screenshots"
    CACHE STRING "Web address where the screenshots named in the AppStream metainfo are published")

set(LAB_DESKTOP_FILE "${CMAKE_BINARY_DIR}/desktop/${LAB_APPLICATION_ID}.desktop")
set(LAB_METAINFO_FILE "${CMAKE_BINARY_DIR}/desktop/${LAB_APPLICATION_ID}.metainfo.xml")
configure_file("${CMAKE_SOURCE_DIR}/assets/desktop/${LAB_APPLICATION_ID}.desktop.in" "${LAB_DESKTOP_FILE}" @ONLY)
configure_file("${CMAKE_SOURCE_DIR}/assets/desktop/${LAB_APPLICATION_ID}.metainfo.xml.in" "${LAB_METAINFO_FILE}" @ONLY)
# The teacher's companion program and its own desktop entry.
set(WORKBOOK_DESKTOP_FILE "${CMAKE_BINARY_DIR}/desktop/${WORKBOOK_APPLICATION_ID}.desktop")
configure_file("${CMAKE_SOURCE_DIR}/assets/desktop/${WORKBOOK_APPLICATION_ID}.desktop.in" "${WORKBOOK_DESKTOP_FILE}" @ONLY)

install(TARGETS ikm30-decoder ikm30-workbook RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
install(FILES ${LAB_FILES} DESTINATION "${CMAKE_INSTALL_DATADIR}/ikm30-decoder/lab")
# The companion finds its speech sample from its own folder as it lies in the build tree.
file(RELATIVE_PATH built "${CMAKE_BINARY_DIR}/bin" "${WORKBOOK_SPEECH_SAMPLE}")
get_filename_component(speech_name "${WORKBOOK_SPEECH_SAMPLE}" NAME)
file(RELATIVE_PATH installed "${CMAKE_INSTALL_FULL_BINDIR}"
     "${CMAKE_INSTALL_FULL_DATADIR}/ikm30-decoder/workbook/${speech_name}")
if(NOT built STREQUAL installed)
    message(FATAL_ERROR "ikm30-workbook looks for its speech sample at ${built} from its folder, "
                        "but it would be installed at ${installed}: keep the data folder beside the program's")
endif()
install(FILES "${WORKBOOK_SPEECH_SAMPLE}" DESTINATION "${CMAKE_INSTALL_DATADIR}/ikm30-decoder/workbook")
install(FILES "${LAB_DESKTOP_FILE}" "${WORKBOOK_DESKTOP_FILE}" DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
install(FILES "${LAB_METAINFO_FILE}" DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")
install(FILES "${CMAKE_BINARY_DIR}/assets/icons/program-48.png"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/48x48/apps" RENAME "${LAB_APPLICATION_ID}.png")
install(FILES "${CMAKE_SOURCE_DIR}/assets/icons/program.svg"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps" RENAME "${LAB_APPLICATION_ID}.svg")

set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGE_NAME "ikm30-decoder")
set(CPACK_PACKAGE_VENDOR "The IKM-30 decoder lab authors")
set(CPACK_PACKAGE_CONTACT "The IKM-30 decoder lab authors <ikm30-lab@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Laboratory work on the decoder of the IKM-30 PCM transmission system")
set(CPACK_PACKAGE_DESCRIPTION
    "A Russian-language laboratory work for telecommunication students: an admission test, a step-by-step\n"
    "walkthrough of decoding an 8-digit PCM code combination, an animated scheme of the decoder,\n"
    "a help text, a gallery of PCM equipment and spoken commentary. With it comes ikm30-workbook, which\n"
    "makes individual variants for a group, named from its class list, with their answer key, as PDF,\n"
    "CSV, Moodle XML or on paper, and plays speech through the A-law coder and uniform ones.")
set(CPACK_PACKAGING_INSTALL_PREFIX "${CMAKE_INSTALL_PREFIX}")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION "education")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# What the programs find at run time rather than link (the fonts that stand in for the designed
# faces, Qt's own Russian texts and window system plugins, of the Qt they are built with) comes from
# the project's package table; the libraries come in through the shared library dependencies.
# Qt 5/6: the table's column of the Qt the programs are built with.
execute_process(COMMAND env LAB_QT_MAJOR=${LAB_QT_MAJOR} "${CMAKE_SOURCE_DIR}/tools/install-deps.sh" --depends
    OUTPUT_VARIABLE lab_depends OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
string(REPLACE "\n" ", " CPACK_DEBIAN_PACKAGE_DEPENDS "${lab_depends}")
include(CPack)
