// SPDX-License-Identifier: GPL-3.0-or-later
#include "datasets/daterangebar.h"

#include <QCalendarWidget>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

// The cleared state is the editor's minimum date, shown as blank text.
const QDate ClearedDate {1752, 9, 14};

} // namespace

DateBox::DateBox(QWidget *parent)
    : QWidget {parent}
    , m_edit {new QDateEdit}
    , m_dropDown {new QToolButton}
{
    m_edit->setObjectName(u"dateEdit"_s);
    m_edit->setDisplayFormat(u"dd/MM/yyyy"_s);
    m_edit->setMinimumDate(ClearedDate);
    m_edit->setSpecialValueText(u" "_s);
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
    const QDate shown = m_edit->date();
    return shown == ClearedDate ? QDate() : shown;
}

void DateBox::setDate(const QDate &date)
{
    m_edit->setDate(date.isValid() ? date : ClearedDate);
}

void DateBox::showCalendar()
{
    auto *popup = new QFrame {this, Qt::Popup};
    popup->setObjectName(u"calendarPopup"_s);
    popup->setAttribute(Qt::WA_DeleteOnClose);
    popup->setFrameShape(QFrame::StyledPanel);

    auto *calendar = new QCalendarWidget;
    calendar->setObjectName(u"calendar"_s);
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

DateRangeBar::DateRangeBar(QWidget *parent)
    : QWidget {parent}
    , m_from {new DateBox}
    , m_to {new DateBox}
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
