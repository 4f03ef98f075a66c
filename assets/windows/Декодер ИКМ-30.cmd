@rem SPDX-License-Identifier: GPL-3.0-or-later
@rem SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors
@rem The laboratory work, started in its laboratory folder beside this file, wherever the folder
@rem was unpacked (a USB stick too).
@start "" /D "%~dp0lab" "%~dp0ikm30-decoder.exe"
