// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/datasets/datasetdefinition.h"

#include <QWidget>

class QLabel;
class QLineEdit;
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

    QLabel *countLabel() const { return m_count; }
    QProgressBar *progressBar() const { return m_progress; }
    QLineEdit *folderBox() const { return m_folder; }

signals:
    void workbookRequested();
    /// index: the text export's place in the definition's list.
    void textExportRequested(int index);
    void closeRequested();
    void folderChoiceRequested();

private:
    QLabel *m_count;
    QLineEdit *m_folder;
    QProgressBar *m_progress;
};
