// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

class QPlainTextEdit;

/// Shows the text of a query-text file read-only, with a command that copies it.
class TFrm_SQL final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TFrm_SQL)

public:
    explicit TFrm_SQL(QWidget *parent = nullptr);

    void setText(const QString &text);
    QString text() const;

    /// Shows the file at relativePath under the program's folder modally, centred on the main
    /// window. A file that cannot be read shows the error through Messages instead, and no
    /// viewer. Returns whether the viewer was shown.
    static bool showFile(QWidget *parent, const QString &relativePath);

public slots:
    void copyText();

protected:
    void showEvent(QShowEvent *event) override;

private:
    QPlainTextEdit *m_text;
};
