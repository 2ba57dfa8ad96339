// SPDX-License-Identifier: GPL-3.0-or-later
#include "datasets/daterangebar.h"

#include "widgets/dateera.h"

#include <QCalendarWidget>
#include <QDateEdit>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>
#include <QPalette>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <functional>
#include <iterator>

using namespace Qt::StringLiterals;

namespace {

// The widths of the parts of dd/MM/yyyy.
constexpr int PartWidth[] = {2, 2, 4};
constexpr int PartCount = 3;

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

} // namespace

EmptyableDateEdit::EmptyableDateEdit(DateText::Era era, QWidget *parent)
    : QDateEdit {parent}
    , m_era {era}
{
    setCalendar(eraCalendar(era));
    // Only dates that read back as themselves: a Buddhist-era box's years stay above next year
    // (a lower year typed is a Christian-era one) and below five digits.
    setDateRange(DateText::firstShownDate(era, QDate::currentDate()), DateText::lastShownDate(era));
    // A text put in otherwise than by typing (pasted) is read the same way as a typed one.
    connect(lineEdit(), &QLineEdit::textEdited, this, [this](const QString &text) {
        if (text.size() != int(std::size("dd/MM/yyyy")) - 1)
            return;
        const QDate typed = DateText::readDate(text, m_era, QDate::currentDate());
        if (typed.isValid() && typed >= minimumDate() && typed <= maximumDate()) {
            hold(false);
            setDate(typed);
        }
    });
}

void EmptyableDateEdit::setEmpty(bool empty)
{
    stopTyping();
    if (empty ? isEmpty() : !m_held)
        return;
    hold(empty);
    if (!empty)
        setSelectedSection(QDateTimeEdit::DaySection);
}

void EmptyableDateEdit::hold(bool held, const QString &text)
{
    m_held = held;
    m_heldText = held ? text : QString();
    // What cannot be a date is shown in red, and says so.
    QPalette colours = lineEdit()->palette();
    colours.setColor(QPalette::Text, holdsNoDate() ? QColor(Qt::red) : palette().color(QPalette::Text));
    lineEdit()->setPalette(colours);
    setToolTip(holdsNoDate() ? u"\"%1\" ไม่ใช่วันที่"_s.arg(m_heldText) : QString());
    // The text follows the state: what is held, or the date the editor holds.
    lineEdit()->setText(textFromDateTime(dateTime()));
}

QString EmptyableDateEdit::textFromDateTime(const QDateTime &dateTime) const
{
    return m_held ? m_heldText : QDateEdit::textFromDateTime(dateTime);
}

QDateTime EmptyableDateEdit::dateTimeFromText(const QString &text) const
{
    // A held text names no date: the date under it stays as it was.
    return m_held && text == m_heldText ? dateTime() : QDateEdit::dateTimeFromText(text);
}

QValidator::State EmptyableDateEdit::validate(QString &input, int &position) const
{
    if (m_held && input == m_heldText)
        return QValidator::Acceptable;
    return QDateEdit::validate(input, position);
}

int EmptyableDateEdit::partAt(const QString &text, int at)
{
    return qMin(int(QStringView(text).left(at).count(u'/')), PartCount - 1);
}

void EmptyableDateEdit::showText(const QString &text)
{
    const QDate typed = DateText::readDate(text, m_era, QDate::currentDate());
    if (typed.isValid() && typed >= minimumDate() && typed <= maximumDate()) {
        hold(false);
        setDate(typed);
        // setDate() leaves the text alone when the date is the same one.
        lineEdit()->setText(textFromDateTime(dateTime()));
    } else {
        hold(true, text);
    }
}

void EmptyableDateEdit::selectPart(int part)
{
    const QString text = lineEdit()->text();
    const QStringList parts = text.split(u'/');
    if (part >= parts.size()) {
        lineEdit()->setCursorPosition(int(text.size()));
        return;
    }
    int start = 0;
    for (int i = 0; i < part; ++i)
        start += int(parts[i].size()) + 1;
    if (!m_held) {
        // Through the date edit, so that Up and Down step the part shown selected.
        static constexpr QDateTimeEdit::Section Sections[]
            = {QDateTimeEdit::DaySection, QDateTimeEdit::MonthSection, QDateTimeEdit::YearSection};
        setSelectedSection(Sections[part]);
    }
    lineEdit()->setSelection(start, int(parts[part].size()));
}

void EmptyableDateEdit::stopTyping()
{
    m_typingWhole = false;
    m_typingPart = -1;
    m_typedDigits.clear();
    m_justMovedOn = false;
}

void EmptyableDateEdit::typeKey(QChar key)
{
    // Typing into an empty box starts from today's date, the digits going into its day.
    if (isEmpty()) {
        stopTyping();
        setDate(QDate::currentDate());
        hold(false);
        m_typingPart = 0;
    }
    const QLineEdit *edit = lineEdit();
    const QString text = edit->text();
    // The whole text selected: what is typed is the whole date anew.
    if (!m_typingWhole && edit->hasSelectedText() && edit->selectedText() == text) {
        stopTyping();
        m_typingWhole = true;
    }
    if (m_typingWhole) {
        QString typed = m_held ? m_heldText : QString();
        if (edit->hasSelectedText() && edit->selectedText() == text)
            typed.clear();
        const qsizetype slashes = typed.count(u'/');
        const qsizetype lastPart = typed.size() - (typed.lastIndexOf(u'/') + 1);
        if (key == u'/') {
            if (lastPart == 0 || slashes >= PartCount - 1)
                return;
            typed += key;
        } else if (lastPart >= PartWidth[slashes]) {
            // A part typed in full moves on by itself; a year has no part after it.
            if (slashes >= PartCount - 1)
                return;
            typed += u'/';
            typed += key;
        } else {
            typed += key;
        }
        showText(typed);
        if (m_held) {
            lineEdit()->setCursorPosition(int(typed.size()));
        } else {
            // A whole date is in: Backspace takes back its year's last digit, and a digit typed
            // on starts the year again.
            stopTyping();
            m_typingPart = PartCount - 1;
            m_typedDigits = typed.mid(typed.lastIndexOf(u'/') + 1);
            selectPart(m_typingPart);
        }
        return;
    }

    if (m_typingPart < 0) {
        m_typingPart = partAt(text, edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition());
        m_typedDigits.clear();
        m_justMovedOn = false;
    }
    QStringList parts = text.split(u'/');
    while (parts.size() < PartCount)
        parts.append(QString());
    if (key == u'/') {
        // A "/" after a part typed in full is already behind the cursor.
        if (m_typedDigits.isEmpty() && m_justMovedOn) {
            m_justMovedOn = false;
            return;
        }
        if (m_typingPart < PartCount - 1)
            ++m_typingPart;
        m_typedDigits.clear();
        m_justMovedOn = false;
        selectPart(m_typingPart);
        return;
    }
    const int width = PartWidth[m_typingPart];
    // A year typed in full is typed again from its first digit.
    if (m_typedDigits.size() >= width)
        m_typedDigits.clear();
    m_typedDigits += key;
    parts[m_typingPart] = m_typedDigits;
    // A day from 4 or a month from 2 has no second digit.
    const bool full = m_typedDigits.size() >= width || (m_typingPart == 0 && key > u'3' && m_typedDigits.size() == 1)
        || (m_typingPart == 1 && key > u'1' && m_typedDigits.size() == 1);
    showText(parts.join(u'/'));
    m_justMovedOn = false;
    if (full && m_typingPart < PartCount - 1) {
        m_typedDigits.clear();
        ++m_typingPart;
        m_justMovedOn = true;
    }
    selectPart(m_typingPart);
}

void EmptyableDateEdit::eraseBack()
{
    QLineEdit *edit = lineEdit();
    const QString text = edit->text();
    if (text.isEmpty())
        return;
    if (edit->hasSelectedText() && edit->selectedText() == text) {
        stopTyping();
        hold(true);
        return;
    }
    if (m_typingWhole) {
        QString typed = m_held ? m_heldText : text;
        typed.chop(1);
        if (typed.endsWith(u'/'))
            typed.chop(1);
        if (typed.isEmpty()) {
            stopTyping();
            hold(true);
            return;
        }
        showText(typed);
        edit->setCursorPosition(int(edit->text().size()));
        return;
    }
    if (m_typingPart < 0 || m_typedDigits.isEmpty()) {
        // The part at the cursor; at the start of a part, the one before it.
        int at = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
        if (!edit->hasSelectedText() && at > 0 && text.at(at - 1) == u'/')
            --at;
        m_typingPart = partAt(text, at);
        m_typedDigits.clear();
    } else {
        m_typedDigits.chop(1);
    }
    m_justMovedOn = false;
    QStringList parts = text.split(u'/');
    while (parts.size() < PartCount)
        parts.append(QString());
    parts[m_typingPart] = m_typedDigits;
    showText(parts.join(u'/'));
    selectPart(m_typingPart);
}

void EmptyableDateEdit::keyPressEvent(QKeyEvent *event)
{
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
    const QString typed = event->text();
    if (modifiers == Qt::NoModifier && typed.size() == 1 && (isDigit(typed.at(0)) || typed.at(0) == u'/')) {
        typeKey(typed.at(0));
        event->accept();
        return;
    }
    if (modifiers == Qt::NoModifier && event->key() == Qt::Key_Backspace) {
        eraseBack();
        event->accept();
        return;
    }
    // Any other key (moving about, Enter, a letter) ends what was being typed.
    stopTyping();
    if (modifiers == Qt::NoModifier && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        QDateEdit::keyPressEvent(event);
        event->accept();
        emit enterPressed();
        return;
    }
    if (modifiers == Qt::NoModifier && typed.size() == 1 && typed.at(0).isPrint()) {
        // Letters and other signs are no part of a date.
        event->accept();
        return;
    }
    if (holdsNoDate() && (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down)) {
        // Stepping starts from the date the box held before the text that is none.
        hold(false);
        selectPart(0);
        event->accept();
        return;
    }
    QDateEdit::keyPressEvent(event);
}

void EmptyableDateEdit::mousePressEvent(QMouseEvent *event)
{
    stopTyping();
    QDateEdit::mousePressEvent(event);
}

void EmptyableDateEdit::mouseReleaseEvent(QMouseEvent *event)
{
    QDateEdit::mouseReleaseEvent(event);
    // A click selects the part it falls on, which the digits typed next replace.
    if (!lineEdit()->hasSelectedText() && !lineEdit()->text().isEmpty())
        selectPart(partAt(lineEdit()->text(), lineEdit()->cursorPosition()));
}

void EmptyableDateEdit::focusInEvent(QFocusEvent *event)
{
    stopTyping();
    QDateEdit::focusInEvent(event);
}

void EmptyableDateEdit::focusOutEvent(QFocusEvent *event)
{
    stopTyping();
    QDateEdit::focusOutEvent(event);
}

bool EmptyableDateEdit::focusNextPrevChild(bool next)
{
    // Tab leaves the box, as a date box of the desktop does, rather than walking its parts (which
    // Right, Left and "/" do).
    return QWidget::focusNextPrevChild(next);
}

void EmptyableDateEdit::stepBy(int steps)
{
    stopTyping();
    if (m_held) {
        // Up or down from nothing shows today first.
        setDate(QDate::currentDate());
        hold(false);
        return;
    }
    QDateEdit::stepBy(steps);
}

QAbstractSpinBox::StepEnabled EmptyableDateEdit::stepEnabled() const
{
    return m_held ? (StepUpEnabled | StepDownEnabled) : QDateEdit::stepEnabled();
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
    m_dropDown->setAccessibleName(u"ปฏิทิน"_s);
    m_dropDown->setToolTip(u"ปฏิทิน (Alt+ลูกศรลง)"_s);
    connect(m_dropDown, &QToolButton::clicked, this, &DateBox::showCalendar);

    auto *layout = new QHBoxLayout {this};
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_edit);
    layout->addWidget(m_dropDown);
}

bool DateBox::eventFilter(QObject *watched, QEvent *event)
{
    // Alt+Down drops the calendar down, as a date box of the desktop does.
    if (watched == m_edit && event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Down
        && static_cast<QKeyEvent *>(event)->modifiers() == Qt::AltModifier) {
        showCalendar();
        return true;
    }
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
    return m_edit->isEmpty() || m_edit->holdsNoDate() ? QDate() : m_edit->date();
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
    m_from->editor()->setAccessibleName(u"ตั้งแต่วันที่"_s);
    m_to->editor()->setAccessibleName(u"ถึงวันที่"_s);
    auto *between = new QLabel {u"ถึง"_s};
    between->setObjectName(u"dateRangeLabel"_s);

    for (DateBox *box : {m_from, m_to})
        connect(box->editor(), &EmptyableDateEdit::enterPressed, this, &DateRangeBar::enterPressed);

    auto *layout = new QHBoxLayout {this};
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_from);
    layout->addWidget(between);
    layout->addWidget(m_to);
}
