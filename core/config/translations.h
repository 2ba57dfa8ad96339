// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

/// The program's Thai: its own messages and the texts of Qt's dialogs and menus, from the .qm
/// files in translations/ of the program's files (ProgramFiles).
namespace Translations {

/// Installs the Thai translations in the running application: Qt's texts first, then the
/// program's own, which Qt then asks first. A missing or unreadable file is left out (its texts
/// stay in English) and gives false.
bool installThai();

/// Whether installThai() has installed the program's own Thai texts.
bool thaiInstalled();

/// Whether the user's locale is Thai: the commands speak Thai then, English otherwise.
bool userLocaleIsThai();

} // namespace Translations
