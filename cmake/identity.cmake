# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors

# The programs' identity, said once: the application ids (desktop entries, icons, metainfo, the
# desktop file name Qt reports, the sound server's application id) and the title the laboratory
# work shows for itself (error boxes, the sound server's application name). The code reads them
# from the generated header lab/program_identity.h.
set(LAB_APPLICATION_ID "org.ikm30lab.Decoder")
set(LAB_APPLICATION_TITLE "Декодер")
set(WORKBOOK_APPLICATION_ID "org.ikm30lab.Workbook")

set(LAB_GENERATED_DIR "${CMAKE_BINARY_DIR}/generated")
configure_file("${CMAKE_SOURCE_DIR}/src/lab/program_identity.h.in" "${LAB_GENERATED_DIR}/lab/program_identity.h" @ONLY)
