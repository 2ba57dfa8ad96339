// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/datasets/datetext.h"

#include <QDate>
#include <QWidget>

#include <QDateEdit>

class QToolButton;

/// The editor of a date box: a QDateEdit that can also be empty or hold a text that is no date.
/// Empty is a state of its own, not a date standing for "none" (every date a user can type means
/// that date): the box shows no text, and the first key typed into it starts a date afresh.
/// It shows and takes dd/MM/yyyy with the year of its era; a year is read as DateText::readDate()
/// reads it for the box's era (01/06/2026 in a Buddhist-era box is 2026), and the box's range
/// holds only dates that read back as themselves.
///
/// Typing gives exactly what was typed, as a date picker of the desktop does: over the whole
/// text selected (or into an empty box) the typed text replaces it; clicked into or selected, a
/// part (day, month, year) is replaced by the digits typed there, and a part typed in full (or
/// ended with "/") moves on to the next. Backspace takes back the last digit typed, or empties the
/// part at the cursor. A text that is no date (31/02, a part left empty, a year half typed) is
/// shown as typed, in red, and the box then gives no date: nothing of it is taken.
class EmptyableDateEdit final : public QDateEdit
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(EmptyableDateEdit)

public:
    explicit EmptyableDateEdit(DateText::Era era, QWidget *parent = nullptr);

    DateText::Era era() const { return m_era; }

    bool isEmpty() const { return m_held && m_heldText.isEmpty(); }
    /// True while the box shows a typed text that is no date.
    bool holdsNoDate() const { return m_held && !m_heldText.isEmpty(); }
    /// Empties the box (true) or shows its date again (false).
    void setEmpty(bool empty);

    void stepBy(int steps) override;
    QValidator::State validate(QString &input, int &position) const override;

signals:
    /// Enter or Return was pressed in the box (after the box took what was typed).
    void enterPressed();

protected:
    QString textFromDateTime(const QDateTime &dateTime) const override;
    QDateTime dateTimeFromText(const QString &text) const override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    bool focusNextPrevChild(bool next) override;
    StepEnabled stepEnabled() const override;

private:
    /// Shows text: the date it reads as, or the text itself, held as no date.
    void showText(const QString &text);
    /// Holds text in place of the date (an empty text: the empty box), or shows the date again.
    void hold(bool held, const QString &text = {});
    void typeKey(QChar key);
    void eraseBack();
    void stopTyping();
    void selectPart(int part);
    /// The part (0 day, 1 month, 2 year) at text position at.
    static int partAt(const QString &text, int at);

    DateText::Era m_era;
    bool m_held = false;
    QString m_heldText;
    // What is being typed: the whole text anew, or the digits typed into one part.
    bool m_typingWhole = false;
    int m_typingPart = -1;
    QString m_typedDigits;
    bool m_justMovedOn = false;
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

    /// The date shown; an invalid QDate when the box is cleared or holds a text that is no date.
    QDate date() const;
    /// True while the box holds a typed text that is no date (see EmptyableDateEdit).
    bool holdsNoDate() const { return m_edit->holdsNoDate(); }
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

signals:
    /// Enter or Return was pressed in either box.
    void enterPressed();

private:
    DateBox *m_from;
    DateBox *m_to;
};
