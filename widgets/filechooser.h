// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <functional>

class QWidget;

/// What a window asks the user to choose, and the texts of the dialog that asks.
struct FileRequest
{
    enum class Kind { Save, Open, Folder };

    Kind kind = Kind::Save;
    /// The dialog's title; empty for the system's own ("Save As", "Find Directory").
    QString caption;
    /// Where the dialog starts: a folder, or for Save a proposed file in the folder it opens in.
    QString start;
    /// The dialog's name filter ("Excel (*.xls *.xlsx)"); empty shows every file.
    QString filter;
    /// Save: added to a name typed without an extension; empty adds none.
    QString defaultSuffix;
    /// Save: an existing file is replaced without asking first.
    bool replaceWithoutAsking = false;
};

/// Asks the user for a file or a folder; the path chosen, or empty text when cancelled. A window
/// that asks holds one (the file dialog, fileDialog(), by default), so a test can answer in the
/// user's place and see what was asked.
using FileChooser = std::function<QString(const FileRequest &request)>;

/// Shows the file dialog the request describes over parent, modally.
QString fileDialog(QWidget *parent, const FileRequest &request);
