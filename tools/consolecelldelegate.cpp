// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/consolecelldelegate.h"

#include "tools/consoleresultmodel.h"

#include <QDateEdit>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTimeEdit>
#include <QValidator>

using namespace Qt::StringLiterals;

namespace {

// Server types of the long text and binary large objects: TINY_BLOB to BLOB.
bool isLargeObject(int nativeType)
{
    // Both ends count: 249 and 252 give the memo, 253 the one-line editor. editorForField asks
    // this only for Text fields, because Binary ones have already gone to the picture popup.
    return nativeType >= 249 && nativeType <= 252;
}

const QString DateFormat = u"yyyy-MM-dd"_s;
const QString TimeFormat = u"HH:mm:ss"_s;
// The delegate's methods are const and keep nothing between calls, so what belongs to one open
// editor travels on the widget as dynamic properties. This one holds the CellEditor kind, which
// decides the static_cast in the later methods.
const char *const KindProperty = "cellEditor";
// The cell text as last loaded by setEditorData. setModelData compares against it to tell an edit
// from a mere open and close.
const char *const InitialProperty = "initialValue";

/// Whole numbers of 64 bits, signed or unsigned, which QSpinBox (32-bit) cannot hold.
class WholeNumberValidator final : public QValidator
{
public:
    WholeNumberValidator(bool isUnsigned, QObject *parent)
        : QValidator {parent}
        , m_unsigned {isUnsigned}
    {
    }

    State validate(QString &input, int &) const override
    {
        static const QRegularExpression Signed {u"^-?[0-9]*$"_s};
        static const QRegularExpression Unsigned {u"^[0-9]*$"_s};
        if (!(m_unsigned ? Unsigned : Signed).match(input).hasMatch())
            return Invalid;
        // Neither is a number yet, but refusing them would stop the user from clearing the field
        // or starting a negative number. As Intermediate they can be typed and are not written.
        if (input.isEmpty() || input == u"-"_s)
            return Intermediate;
        bool ok = false;
        if (m_unsigned)
            input.toULongLong(&ok);
        else
            input.toLongLong(&ok);
        // Digits that overflow 64 bits stay typeable but not acceptable: unsigned
        // 18446744073709551615 passes, while 18446744073709551616 fails the conversion and
        // setModelData leaves the cell alone.
        return ok ? Acceptable : Intermediate;
    }

private:
    bool m_unsigned;
};

/// Number text kept exactly as typed: a DECIMAL's digits, or a floating-point value never
/// rounded through a double.
class NumberTextValidator final : public QValidator
{
public:
    NumberTextValidator(bool exponent, QObject *parent)
        : QValidator {parent}
        , m_exponent {exponent}
    {
    }

    State validate(QString &input, int &) const override
    {
        // A digit is required on at least one side of the point, so "5." and ".5" pass and a lone
        // "." does not.
        static const QRegularExpression Whole {u"^[-+]?([0-9]+\\.?[0-9]*|\\.[0-9]+)$"_s};
        static const QRegularExpression WithExponent {u"^[-+]?([0-9]+\\.?[0-9]*|\\.[0-9]+)([eE][-+]?[0-9]+)?$"_s};
        // Every part is optional here, so that beginnings such as "-", "." or "1e-" can be typed
        // on the way to a full number.
        static const QRegularExpression Partial {u"^[-+]?[0-9]*\\.?[0-9]*([eE][-+]?[0-9]*)?$"_s};
        if ((m_exponent ? WithExponent : Whole).match(input).hasMatch())
            return Acceptable;
        // Partial allows an exponent for both kinds, so the letter is ruled out separately when
        // m_exponent is false. For a DECIMAL, "1e5" fails Whole, matches Partial, contains an "e"
        // and ends as Invalid.
        if (Partial.match(input).hasMatch() && (m_exponent || !input.contains(u'e', Qt::CaseInsensitive)))
            return Intermediate;
        return Invalid;
    }

private:
    // Set for the Currency kind (floating-point fields) and clear for Decimal; createEditor
    // chooses it.
    bool m_exponent;
};

/// Shows a binary large object as a picture, or says it holds none. It edits nothing.
class PicturePopup final : public QLabel
{
public:
    explicit PicturePopup(QWidget *parent)
        : QLabel {parent}
    {
        setObjectName(u"picturePopup"_s);
        setAlignment(Qt::AlignCenter);
        // The popup lies over the grid, and a label does not fill its background by itself, so the
        // cells would show through.
        setAutoFillBackground(true);
        setFrameShape(QFrame::Box);
    }

    void showBytes(const std::optional<QByteArray> &bytes)
    {
        QPixmap picture;
        // NULL and bytes that no image reader recognises both end in the message below.
        if (bytes && picture.loadFromData(*bytes)) {
            // Pictures are only ever shrunk, keeping their proportions: 640 by 240 becomes 320 by
            // 120, and a small icon keeps its size.
            if (picture.width() > 320 || picture.height() > 240)
                picture = picture.scaled(320, 240, Qt::KeepAspectRatio, Qt::SmoothTransformation);
            setPixmap(picture);
        } else {
            setText(u"ไม่มีรูปภาพ"_s);
        }
    }
};

// Empty for whatever QTime cannot hold exactly. "-01:00:00", "100:00:00" and a fraction of four or
// more digits fail the pattern; "25:00:00" matches it but gives an invalid QTime.
std::optional<QTime> timeOf(const QString &text)
{
    static const QRegularExpression Time {u"^([0-9]{2}):([0-9]{2}):([0-9]{2})(\\.([0-9]{1,3}))?$"_s};
    const QRegularExpressionMatch m = Time.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    // The digits are a decimal fraction, so zeros are added on the right: ".5" becomes 500 ms, not
    // 5. With no fraction the capture is empty and becomes "000".
    const QString fraction = m.captured(5).leftJustified(3, u'0');
    const QTime time(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt(), fraction.toInt());
    if (!time.isValid())
        return std::nullopt;
    return time;
}

std::optional<QDateTime> dateTimeOf(const QString &text)
{
    // The length test comes first because it makes the access to character 10 valid. 19 is the
    // length of a date, a space and a time without fraction.
    if (text.size() < 19 || text[10] != u' ')
        return std::nullopt;
    const QDate date = QDate::fromString(text.left(10), DateFormat);
    const std::optional<QTime> time = timeOf(text.mid(11));
    if (!date.isValid() || !time)
        return std::nullopt;
    return QDateTime(date, *time);
}

// Time text with as many fraction digits as the field declares (up to milliseconds).
QString timeText(const QTime &time, int decimals)
{
    QString text = time.toString(TimeFormat);
    // Padded to three digits before the cut, so that 50 ms with two decimals gives "050" and then
    // ".05". Further digits are cut off, not rounded, and a field with six decimals still gets
    // three.
    if (decimals > 0)
        text += u'.' + QString::number(time.msec()).rightJustified(3, u'0').left(qMin(decimals, 3));
    return text;
}

} // namespace

CellEditor editorForField(const Db::Column &field)
{
    // Asked before the type, since the switch would give a whole-number or Bit column a number
    // editor.
    if (ConsoleResultModel::isCheckColumn(field))
        return CellEditor::CheckBox;
    switch (field.type) {
    case Db::FieldType::Integer:
    case Db::FieldType::Year:
        return CellEditor::Integer;
    case Db::FieldType::UnsignedInteger:
    case Db::FieldType::Bit:
        return CellEditor::Unsigned;
    case Db::FieldType::Float:
        return CellEditor::Currency;
    case Db::FieldType::Decimal:
        return CellEditor::Decimal;
    case Db::FieldType::Date:
        return CellEditor::Date;
    case Db::FieldType::Time:
        return CellEditor::Time;
    case Db::FieldType::DateTime:
        return CellEditor::DateTime;
    case Db::FieldType::Binary:
        return CellEditor::Picture;
    case Db::FieldType::Text:
        return isLargeObject(field.nativeType) ? CellEditor::Memo : CellEditor::Text;
    case Db::FieldType::Null:
        break;
    }
    // Reached for the Null type. The switch has no default, so a compiler can warn when a new
    // field type is not handled.
    return CellEditor::Text;
}

CellEditor editorForCell(const ConsoleResultModel &model, int row, int column)
{
    const CellEditor kind = editorForField(model.field(column));
    // A NULL has no bytes. Date and time kinds then fall back to text, because their widgets
    // always show some value and cannot stand for NULL.
    const bool isNull = !model.cellBytes(row, column);
    const QString text = model.cellText(row, column);
    switch (kind) {
    case CellEditor::CheckBox:
        return model.isCheckCell(row, column) ? kind : CellEditor::Text;
    case CellEditor::Date:
        return !isNull && QDate::fromString(text, DateFormat).isValid() ? kind : CellEditor::Text;
    case CellEditor::Time:
        return !isNull && timeOf(text) ? kind : CellEditor::Text;
    case CellEditor::DateTime:
        return !isNull && dateTimeOf(text) ? kind : CellEditor::Text;
    // The remaining kinds need no check of the value: line edits and the memo take the text as it
    // is, and the picture popup has a message for bytes it cannot show.
    default:
        return kind;
    }
}

ConsoleCellDelegate::ConsoleCellDelegate(QObject *parent)
    : QStyledItemDelegate {parent}
{
}

QWidget *ConsoleCellDelegate::createEditor(
    QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &index) const
{
    const auto *model = qobject_cast<const ConsoleResultModel *>(index.model());
    // With any other model, a proxy included, the cast gives null and no editor opens.
    if (!model)
        return nullptr;
    const CellEditor kind = editorForCell(*model, index.row(), index.column());
    QWidget *editor = nullptr;
    switch (kind) {
    case CellEditor::CheckBox:
        return nullptr; // toggled in place
    case CellEditor::Memo: {
        auto *memo = new QPlainTextEdit {parent};
        // Tab leaves the memo, as in the one-line editors, instead of inserting a tab character.
        memo->setTabChangesFocus(true);
        editor = memo;
        break;
    }
    case CellEditor::Picture:
        editor = new PicturePopup {parent};
        break;
    case CellEditor::Date: {
        auto *date = new QDateEdit {parent};
        date->setDisplayFormat(DateFormat);
        date->setCalendarPopup(true);
        // The widget's own minimum is 14 September 1752. An earlier date such as 1600-01-01 would
        // be clamped on loading, and setModelData would then take the clamped date for an edit.
        date->setMinimumDate(QDate(1000, 1, 1));
        editor = date;
        break;
    }
    case CellEditor::Time: {
        auto *time = new QTimeEdit {parent};
        time->setDisplayFormat(model->field(index.column()).decimals > 0 ? u"HH:mm:ss.zzz"_s : TimeFormat);
        editor = time;
        break;
    }
    case CellEditor::DateTime: {
        auto *dateTime = new QDateTimeEdit {parent};
        dateTime->setDisplayFormat(
            model->field(index.column()).decimals > 0 ? u"yyyy-MM-dd HH:mm:ss.zzz"_s : u"yyyy-MM-dd HH:mm:ss"_s);
        dateTime->setCalendarPopup(true);
        dateTime->setMinimumDate(QDate(1000, 1, 1));
        editor = dateTime;
        break;
    }
    case CellEditor::Integer:
    case CellEditor::Unsigned:
    case CellEditor::Currency:
    case CellEditor::Decimal:
    case CellEditor::Text: {
        auto *line = new QLineEdit {parent};
        line->setFrame(false);
        // The validator's parent is the line edit, which deletes it. Text gets no validator, so
        // values sent here by editorForCell, such as a zero date, stay editable.
        if (kind == CellEditor::Integer || kind == CellEditor::Unsigned)
            line->setValidator(new WholeNumberValidator {kind == CellEditor::Unsigned, line});
        else if (kind == CellEditor::Currency || kind == CellEditor::Decimal)
            line->setValidator(new NumberTextValidator {kind == CellEditor::Currency, line});
        editor = line;
        break;
    }
    }
    // The kind is fixed when the editor opens and not worked out again, so the later casts match
    // the widget even if the cell's value changes meanwhile.
    editor->setProperty(KindProperty, int(kind));
    return editor;
}

void ConsoleCellDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    const auto *model = qobject_cast<const ConsoleResultModel *>(index.model());
    if (!model)
        return;
    const QString text = model->cellText(index.row(), index.column());
    editor->setProperty(InitialProperty, text);
    switch (CellEditor(editor->property(KindProperty).toInt())) {
    case CellEditor::Memo:
        static_cast<QPlainTextEdit *>(editor)->setPlainText(text);
        break;
    case CellEditor::Picture:
        static_cast<PicturePopup *>(editor)->showBytes(model->cellBytes(index.row(), index.column()));
        break;
    case CellEditor::Date:
        static_cast<QDateEdit *>(editor)->setDate(QDate::fromString(text, DateFormat));
        break;
    case CellEditor::Time:
        // createEditor picks this widget only for text that timeOf can read, so the fallback
        // matters only if the cell has changed since.
        static_cast<QTimeEdit *>(editor)->setTime(timeOf(text).value_or(QTime()));
        break;
    case CellEditor::DateTime:
        static_cast<QDateTimeEdit *>(editor)->setDateTime(dateTimeOf(text).value_or(QDateTime()));
        break;
    case CellEditor::CheckBox:
        break;
    // Integer, Unsigned, Currency, Decimal and Text share QLineEdit. A new kind with another
    // widget needs its own case here and in setModelData, or this cast is wrong.
    default:
        static_cast<QLineEdit *>(editor)->setText(text);
        break;
    }
}

void ConsoleCellDelegate::setModelData(QWidget *editor, QAbstractItemModel *itemModel, const QModelIndex &index) const
{
    auto *model = qobject_cast<ConsoleResultModel *>(itemModel);
    if (!model)
        return;
    const QString initial = editor->property(InitialProperty).toString();
    const int decimals = model->field(index.column()).decimals;
    // Stays empty unless a case below finds an edit, and only then is the model touched.
    std::optional<QString> changed;
    switch (CellEditor(editor->property(KindProperty).toInt())) {
    case CellEditor::Memo: {
        const QString text = static_cast<QPlainTextEdit *>(editor)->toPlainText();
        if (text != initial)
            changed = text;
        break;
    }
    case CellEditor::Picture:
    case CellEditor::CheckBox:
        break;
    case CellEditor::Date: {
        const QDate date = static_cast<QDateEdit *>(editor)->date();
        if (date != QDate::fromString(initial, DateFormat))
            changed = date.toString(DateFormat);
        break;
    }
    case CellEditor::Time: {
        const QTime time = static_cast<QTimeEdit *>(editor)->time();
        // Compared as times, not as text: "12:30:00.5" loads as 12:30:00.500, which is equal, so
        // the differing spelling is not written back.
        if (time != timeOf(initial).value_or(QTime()))
            changed = timeText(time, decimals);
        break;
    }
    case CellEditor::DateTime: {
        const QDateTime dateTime = static_cast<QDateTimeEdit *>(editor)->dateTime();
        if (dateTime != dateTimeOf(initial).value_or(QDateTime()))
            changed = dateTime.date().toString(DateFormat) + u' ' + timeText(dateTime.time(), decimals);
        break;
    }
    default: {
        auto *line = static_cast<QLineEdit *>(editor);
        // Without a validator input is always acceptable, so a Text cell can be emptied. An
        // emptied number field is only Intermediate and keeps its old value.
        if (line->text() != initial && line->hasAcceptableInput())
            changed = line->text();
        break;
    }
    }
    if (changed)
        model->setCellText(index.row(), index.column(), *changed);
}

void ConsoleCellDelegate::updateEditorGeometry(
    QWidget *editor, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const auto kind = CellEditor(editor->property(KindProperty).toInt());
    if (kind != CellEditor::Memo && kind != CellEditor::Picture) {
        QStyledItemDelegate::updateEditorGeometry(editor, option, index);
        return;
    }
    // Long text and pictures open below-right of the cell, larger than it.
    QRect area = option.rect;
    // These are minimum sizes from the cell's top-left corner: an 80 by 20 cell gives a 320 by 160
    // memo, while a 500 wide one keeps its width. The picture size matches the limit in showBytes.
    area.setWidth(qMax(area.width(), 320));
    area.setHeight(qMax(area.height(), kind == CellEditor::Picture ? 240 : 160));
    editor->setGeometry(area);
}
