// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors
#pragma once

namespace lab {

// Makes Qt's own texts (context menus, file and print dialogs, standard buttons) Russian, as
// every other text of the programs is, whatever the desktop's language. Call once after the
// application object exists; without Qt's translations installed they stay English. Returns
// whether the translation was loaded.
bool InstallQtTranslations();

} // namespace lab
