# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors
#
# Turns the help text kept in UTF-8 with LF line ends into the Windows-1251 file with CR LF line
# ends that the program reads: cmake -DINPUT=... -DOUTPUT=... -DICONV=... -P make_help_text.cmake
file(READ "${INPUT}" text)
string(REPLACE "\r\n" "\n" text "${text}")
string(REPLACE "\n" "\r\n" text "${text}")
file(WRITE "${OUTPUT}.utf8" "${text}")
execute_process(
    COMMAND "${ICONV}" -f UTF-8 -t WINDOWS-1251 "${OUTPUT}.utf8"
    OUTPUT_FILE "${OUTPUT}"
    RESULT_VARIABLE failed)
file(REMOVE "${OUTPUT}.utf8")
if(failed)
    file(REMOVE "${OUTPUT}")
    message(FATAL_ERROR "The help text has characters that Windows-1251 cannot hold")
endif()
