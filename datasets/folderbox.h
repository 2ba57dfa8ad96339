// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

class QLineEdit;
class QToolButton;

/// The export folder box: the folder as typed, and a "..." button that asks for another. Its parts
/// stay side by side when the bar around it wraps. The data-set windows' export bar and the month's
/// delivery window carry one each.
class FolderBox final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FolderBox)

public:
    explicit FolderBox(QWidget *parent = nullptr);

    /// The folder as typed.
    QString folder() const;
    /// Shows folder with the system's separators.
    void setFolder(const QString &folder);

    QLineEdit *edit() const { return m_edit; }
    QToolButton *button() const { return m_button; }

signals:
    /// The "..." button was pressed: the window asks for a folder (a dialog) and sets it.
    void choiceRequested();

private:
    QLineEdit *m_edit;
    QToolButton *m_button;
};
