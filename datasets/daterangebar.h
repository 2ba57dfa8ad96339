// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/datasets/datetext.h"

#include <QDate>
#include <QWidget>

#include <QDateEdit>

class QToolButton;

/// The editor of a date box: a QDateEdit that can also be empty. Empty is a state of its own, not
/// a date standing for "none" (every date a user can type means that date): the box shows no text,
/// and the first key typed into it starts from today's date, replacing the section under the cursor.
/// It shows and takes dd/MM/yyyy with the year of its era; a whole date typed with the year of the
/// other era (01/06/2026 in a Buddhist-era box) is taken as DateText::readDate() reads it, and
/// shown in the box's era.
class EmptyableDateEdit final : public QDateEdit
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(EmptyableDateEdit)

public:
    explicit EmptyableDateEdit(DateText::Era era, QWidget *parent = nullptr);

    DateText::Era era() const { return m_era; }

    bool isEmpty() const { return m_empty; }
    /// Empties the box (true) or shows its date again (false).
    void setEmpty(bool empty);

    void stepBy(int steps) override;
    QValidator::State validate(QString &input, int &position) const override;

protected:
    QString textFromDateTime(const QDateTime &dateTime) const override;
    void keyPressEvent(QKeyEvent *event) override;
    StepEnabled stepEnabled() const override;

private:
    DateText::Era m_era;
    bool m_empty = false;
};

/// A date box: a date typed or picked from a calendar drop-down that also offers clearing it and
/// today's date. A cleared box shows nothing and gives an invalid QDate. The box and its calendar
/// count years in the era it is made with; the date it gives is the same day in either.
class DateBox final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DateBox)

public:
    explicit DateBox(DateText::Era era, QWidget *parent = nullptr);

    /// The date shown; an invalid QDate when the box is cleared.
    QDate date() const;
    /// Shows date; an invalid date clears the box.
    void setDate(const QDate &date);
    EmptyableDateEdit *editor() const { return m_edit; }

public slots:
    void showCalendar();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    EmptyableDateEdit *m_edit;
    QToolButton *m_dropDown;
};

/// Two date boxes, from and to, with "ถึง" between them.
class DateRangeBar final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DateRangeBar)

public:
    explicit DateRangeBar(DateText::Era era, QWidget *parent = nullptr);

    DateBox *from() const { return m_from; }
    DateBox *to() const { return m_to; }

private:
    DateBox *m_from;
    DateBox *m_to;
};
