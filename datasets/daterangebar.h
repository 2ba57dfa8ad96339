// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDate>
#include <QWidget>

class QDateEdit;
class QToolButton;

/// A date box: a date typed or picked from a calendar drop-down that also offers clearing it and
/// today's date. A cleared box shows nothing and gives an invalid QDate.
class DateBox final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DateBox)

public:
    explicit DateBox(QWidget *parent = nullptr);

    /// The date shown; an invalid QDate when the box is cleared.
    QDate date() const;
    /// Shows date; an invalid date clears the box.
    void setDate(const QDate &date);
    QDateEdit *editor() const { return m_edit; }

public slots:
    void showCalendar();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QDateEdit *m_edit;
    QToolButton *m_dropDown;
};

/// Two date boxes, from and to, with "ถึง" between them.
class DateRangeBar final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DateRangeBar)

public:
    explicit DateRangeBar(QWidget *parent = nullptr);

    DateBox *from() const { return m_from; }
    DateBox *to() const { return m_to; }

private:
    DateBox *m_from;
    DateBox *m_to;
};
