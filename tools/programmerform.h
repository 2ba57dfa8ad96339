// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

class QPlainTextEdit;
class QTabWidget;

/// The about window: the developer team, the change log (log.txt beside the program, read again
/// each time its page is shown; edits are never saved) and the testers.
class TProgrammerForm final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TProgrammerForm)

public:
    /// Takes its texts from the defaults file ([About]).
    explicit TProgrammerForm(QWidget *parent = nullptr);

    /// The change log's file: log.txt among the program's files.
    static QString changeLogPath();

protected:
    void showEvent(QShowEvent *event) override;

private:
    /// Replaces the change log page's text by the file's; a file that cannot be read is reported
    /// and the text stays as it was.
    void loadChangeLog();

    QTabWidget *pg;
    QWidget *tsChangeLog;
    QPlainTextEdit *Memo1;
    bool m_centred = false;
};
