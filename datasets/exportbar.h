// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/datasets/datasetdefinition.h"

#include <QWidget>

class FolderBox;
class QLabel;
class QProgressBar;
class QPushButton;

/// The bar along the bottom of a data-set window: the row count, the workbook command, the
/// export folder, the progress bar, one button per text export and the close command.
class ExportBar final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ExportBar)

public:
    explicit ExportBar(const QList<DataSets::TextExport> &textExports, QWidget *parent = nullptr);

    /// Shows the number of records, grouped as "#,##0" in the user's locale (with "," where the
    /// locale has no group separator, and also under the C locale).
    void setCount(qint64 count);
    /// Empties the count, as the grid is while a check runs and after one fails.
    void clearCount();
    /// The record count in colour rather than the usual green.
    void setCountColour(const QColor &colour);
    /// The export folder as typed.
    QString folder() const;
    void setFolder(const QString &folder);
    /// Advances the progress bar to done of total rows; with no rows at all the bar stands empty.
    void setProgress(qint64 done, qint64 total);
    /// The data-check command is usable once a check has found rows to check.
    void setQualityCheckEnabled(bool enabled);
    /// Gives the bar's commands their keys, active while the focus is in scope (the window):
    /// Ctrl+E the first text export, Ctrl+Shift+E the second, Ctrl+S the workbook, F7 the data check.
    void addShortcuts(QWidget *scope);

signals:
    void workbookRequested();
    /// index: the text export's place in the definition's list.
    void textExportRequested(int index);
    void closeRequested();
    void qualityCheckRequested();
    void folderChoiceRequested();

private:
    QLabel *m_count;
    FolderBox *m_folder;
    QProgressBar *m_progress;
    QPushButton *m_qualityCheck;
};
