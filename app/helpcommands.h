// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>

/// One command of the HELP tab's drop-down menus: it opens a document among the program's own
/// files. The ribbon builds its menus from helpCommands(), and the tests check them against it.
struct HelpCommand
{
    QString menu; ///< the caption of the drop-down the command is in
    QString heading; ///< the heading the command sits under in that menu
    QString caption;
    QString path; ///< relative to the program's folder
};

/// Every help command, in menu order: a new menu or heading starts where its text changes.
const QList<HelpCommand> &helpCommands();
