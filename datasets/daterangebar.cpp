// SPDX-License-Identifier: GPL-3.0-or-later
#include "datasets/daterangebar.h"

#include "widgets/dateera.h"

#include <QCalendarWidget>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <functional>
#include <iterator>

using namespace Qt::StringLiterals;

EmptyableDateEdit::EmptyableDateEdit(DateText::Era era, QWidget *parent)
    : QDateEdit {parent}
    , m_era {era}
{
    setCalendar(eraCalendar(era));
    // Four-digit years in the box's own era, so that every date has the same sections.
    setDateRange(QDate(1000, 1, 1, calendar()), QDate(9999, 12, 31, calendar()));
    // A date the user types is read as DateText::readDate() reads it: a year from 2400 on is a
    // Buddhist-era year, a lower one a Christian-era year, whichever era the box shows. Only the
    // user's typing is read so: a date set or stepped to is the date it is.
    connect(lineEdit(), &QLineEdit::textEdited, this, [this](const QString &text) {
        // Only a whole dd/MM/yyyy: a part still being typed ("2/01/2567") is left to the editor.
        if (text.size() != int(std::size("dd/MM/yyyy")) - 1)
            return;
        const QDate typed = DateText::readDate(text);
        if (typed.isValid() && typed != date() && typed >= minimumDate() && typed <= maximumDate())
            setDate(typed);
    });
}

void EmptyableDateEdit::setEmpty(bool empty)
{
    if (empty == m_empty)
        return;
    m_empty = empty;
    // The text follows the state: nothing, or the date the editor holds.
    lineEdit()->setText(textFromDateTime(dateTime()));
    if (!empty)
        setSelectedSection(QDateTimeEdit::DaySection);
}

QString EmptyableDateEdit::textFromDateTime(const QDateTime &dateTime) const
{
    return m_empty ? QString() : QDateEdit::textFromDateTime(dateTime);
}

QValidator::State EmptyableDateEdit::validate(QString &input, int &position) const
{
    if (m_empty && input.isEmpty())
        return QValidator::Acceptable;
    return QDateEdit::validate(input, position);
}

void EmptyableDateEdit::keyPressEvent(QKeyEvent *event)
{
    // A day or month typed in full moves on to the next part by itself; the "/" the user types
    // after it, as they write a date anywhere else, is then already behind the cursor.
    if (!m_empty && event->text() == u"/"_s) {
        const QLineEdit *edit = lineEdit();
        const int at = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
        if (at > 0 && edit->text().at(at - 1) == u'/') {
            event->accept();
            return;
        }
    }
    // Typing into an empty box starts from today's date; moving about or leaving keeps it empty.
    if (m_empty && !event->text().isEmpty() && event->text().at(0).isPrint()) {
        setDate(QDate::currentDate());
        setEmpty(false);
    }
    QDateEdit::keyPressEvent(event);
}

void EmptyableDateEdit::stepBy(int steps)
{
    if (m_empty) {
        // Up or down from nothing shows today first.
        setDate(QDate::currentDate());
        setEmpty(false);
        return;
    }
    QDateEdit::stepBy(steps);
}

QAbstractSpinBox::StepEnabled EmptyableDateEdit::stepEnabled() const
{
    return m_empty ? (StepUpEnabled | StepDownEnabled) : QDateEdit::stepEnabled();
}

DateBox::DateBox(DateText::Era era, QWidget *parent)
    : QWidget {parent}
    , m_edit {new EmptyableDateEdit {era}}
    , m_dropDown {new QToolButton}
{
    m_edit->setObjectName(u"dateEdit"_s);
    m_edit->setDisplayFormat(u"dd/MM/yyyy"_s);
    m_edit->setCalendarPopup(false);
    m_edit->setDate(QDate::currentDate());
    setFocusProxy(m_edit);
    // Delete empties the box from the keyboard, as the calendar's clear button does.
    m_edit->installEventFilter(this);

    m_dropDown->setObjectName(u"calendarButton"_s);
    m_dropDown->setArrowType(Qt::DownArrow);
    m_dropDown->setFocusPolicy(Qt::NoFocus);
    connect(m_dropDown, &QToolButton::clicked, this, &DateBox::showCalendar);

    auto *layout = new QHBoxLayout {this};
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_edit);
    layout->addWidget(m_dropDown);
}

bool DateBox::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_edit && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Delete
        && static_cast<QKeyEvent *>(event)->modifiers() == Qt::NoModifier) {
        setDate(QDate());
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

QDate DateBox::date() const
{
    return m_edit->isEmpty() ? QDate() : m_edit->date();
}

void DateBox::setDate(const QDate &date)
{
    if (date.isValid()) {
        m_edit->setDate(date);
        m_edit->setEmpty(false);
    } else {
        m_edit->setEmpty(true);
    }
}

void DateBox::showCalendar()
{
    auto *popup = new QFrame {this, Qt::Popup};
    popup->setObjectName(u"calendarPopup"_s);
    popup->setAttribute(Qt::WA_DeleteOnClose);
    popup->setFrameShape(QFrame::StyledPanel);

    auto *calendar = new QCalendarWidget;
    calendar->setObjectName(u"calendar"_s);
    // The month/year heading and the year field count in the box's era; months and days are
    // named in Thai, as the rest of the window speaks, whatever the system's own language.
    calendar->setCalendar(m_edit->calendar());
    calendar->setLocale(QLocale(QLocale::Thai, QLocale::Thailand));
    calendar->setSelectedDate(date().isValid() ? date() : QDate::currentDate());
    const auto pick = [this, popup](const QDate &picked) {
        setDate(picked);
        popup->close();
    };
    connect(calendar, &QCalendarWidget::activated, popup, pick);
    connect(calendar, &QCalendarWidget::clicked, popup, pick);

    auto *buttons = new QHBoxLayout;
    const auto addButton = [&](const QString &name, const QString &caption, const std::function<QDate()> &value) {
        auto *button = new QPushButton {caption};
        button->setObjectName(name);
        connect(button, &QPushButton::clicked, popup, [pick, value] { pick(value()); });
        buttons->addWidget(button);
    };
    addButton(u"clearButton"_s, u"ล้าง"_s, [] { return QDate(); });
    addButton(u"todayButton"_s, u"วันนี้"_s, [] { return QDate::currentDate(); });
    // The box holds dates only, so "now" is today's date.
    addButton(u"nowButton"_s, u"ตอนนี้"_s, [] { return QDate::currentDate(); });

    auto *layout = new QVBoxLayout {popup};
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(calendar);
    layout->addLayout(buttons);

    popup->adjustSize();
    popup->move(mapToGlobal(QPoint {0, height()}));
    popup->show();
    calendar->setFocus();
}

DateRangeBar::DateRangeBar(DateText::Era era, QWidget *parent)
    : QWidget {parent}
    , m_from {new DateBox {era}}
    , m_to {new DateBox {era}}
{
    m_from->setObjectName(u"dateFrom"_s);
    m_to->setObjectName(u"dateTo"_s);
    auto *between = new QLabel {u"ถึง"_s};
    between->setObjectName(u"dateRangeLabel"_s);

    auto *layout = new QHBoxLayout {this};
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_from);
    layout->addWidget(between);
    layout->addWidget(m_to);
}
