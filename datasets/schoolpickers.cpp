// SPDX-License-Identifier: GPL-3.0-or-later
#include "datasets/schoolpickers.h"

#include "core/backendtraits.h"
#include "core/error.h"
#include "core/messages.h"
#include "widgets/waithelper.h"

#include <QHBoxLayout>
#include <QLabel>

#include <algorithm>

using namespace Qt::StringLiterals;
using DataSets::SchoolPicker;

// Builds linked drop-downs and fills them from database lists as the definition's picker rules
// say. A first showing, a box about to drop down and a new choice all end in runRules(), which
// hands each matching rule to reload(). The chosen keys live in m_keys, apart from the boxes, so a
// list can be replaced without losing the choice. While reload() refills a box, m_filling keeps
// the box's own signals from being taken for a choice.
void PickerComboBox::showPopup()
{
    // Emitted before the base class opens the list, so that a slot called directly has replaced
    // the rows by the time they are shown.
    emit popupAboutToShow();
    QComboBox::showPopup();
}

SchoolPickers::SchoolPickers(THOSxPDM &module, const DataSets::DataSetDefinition &definition, QWidget *parent)
    : QWidget {parent}
    , m_module {module}
    , m_definition {definition}
    , m_backend {definition.backend}
    , m_rules {definition.pickers.rules}
{
    const DataSets::Pickers &pickers = definition.pickers;
    setObjectName(u"schoolPickers"_s);
    auto *layout = new QHBoxLayout {this};
    layout->setContentsMargins(0, 0, 0, 0);
    if (pickers.village && backendTraits(definition.backend).villagePicker)
        addPicker(SchoolPicker::Village, u"ชื่อบ้าน :"_s);
    if (pickers.school)
        addPicker(SchoolPicker::School, u"ชื่อโรงเรียน :"_s);
    if (pickers.schoolClass)
        addPicker(SchoolPicker::SchoolClass, u"ชั้นเรียน :"_s);
}

void SchoolPickers::addPicker(SchoolPicker picker, const QString &label)
{
    static const QMap<SchoolPicker, QString> Names {{SchoolPicker::Village, u"village"_s},
        {SchoolPicker::School, u"village_school"_s}, {SchoolPicker::SchoolClass, u"school_class"_s}};
    auto *box = new PickerComboBox;
    box->setObjectName(Names.value(picker));
    box->setMinimumWidth(picker == SchoolPicker::SchoolClass ? 140 : 220);
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_boxes.insert(picker, box);
    connect(box, &QComboBox::currentIndexChanged, this, [this, picker](int index) { picked(picker, index); });
    connect(box, &PickerComboBox::popupAboutToShow, this, [this, picker] { opened(picker); });
    auto *caption = new QLabel {label};
    // The label names the box, for screen readers too.
    caption->setBuddy(box);
    // The caption's colon is dropped and the space before it trimmed, so a screen reader gets the
    // bare words.
    box->setAccessibleName(QString(label).remove(u':').trimmed());
    auto *part = new QWidget;
    part->setObjectName(Names.value(picker) + u"Row"_s);
    // A picker keeps its width when its row has room to spare, as the strip's other filters do.
    part->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto *row = new QHBoxLayout {part};
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(caption);
    row->addWidget(box, 1);
    m_parts.append(part);
    layout()->addWidget(part);
}

QString SchoolPickers::key(SchoolPicker picker) const
{
    return m_keys.value(picker);
}

void SchoolPickers::loadFirstLists()
{
    runRules(DataSets::PickerEvent::Shown, std::nullopt);
}

void SchoolPickers::opened(SchoolPicker picker)
{
    // A list that could not be loaded (the server was away) is not left empty for the window's life.
    const bool reloadedByRule = std::any_of(m_rules.begin(), m_rules.end(), [picker](const DataSets::PickerRule &rule) {
        return rule.event == DataSets::PickerEvent::Opened && rule.on == picker && rule.load == picker;
    });
    // When a rule reloads this list on opening anyway, a retry here would query twice. The retry
    // uses the parent key of the load that failed; value() returns a copy of it, so reload() may
    // drop or replace the m_failed entry meanwhile.
    if (m_failed.contains(picker) && !reloadedByRule)
        reload(picker, m_failed.value(picker));
    runRules(DataSets::PickerEvent::Opened, picker);
}

void SchoolPickers::picked(SchoolPicker picker, int index)
{
    // An index of -1 means no row is selected; the key held so far then stays.
    if (m_filling || index < 0)
        return;
    const QString chosen = m_boxes.value(picker)->itemData(index).toString();
    if (chosen == m_keys.value(picker))
        return;
    // Stored before the rules run, because a rule that has this picker as its parent reads the new
    // key through key().
    m_keys.insert(picker, chosen);
    runRules(DataSets::PickerEvent::Changed, picker);
}

void SchoolPickers::runRules(DataSets::PickerEvent event, std::optional<SchoolPicker> on)
{
    for (const DataSets::PickerRule &rule : m_rules) {
        // Without a picker in on, as when the window is first shown, the event alone decides.
        if (rule.event != event || (on && rule.on != *on))
            continue;
        // A rule without a parent passes no key at all, while a parent with nothing chosen passes
        // an empty one; loadPickerList() receives the two as different values.
        reload(rule.load, rule.parent ? std::optional<QString>(key(*rule.parent)) : std::nullopt);
    }
}

void SchoolPickers::reload(SchoolPicker picker, const std::optional<QString> &parentKey)
{
    PickerComboBox *box = m_boxes.value(picker);
    // A rule may name a picker this window does not show; nothing is queried for it.
    if (!box)
        return;
    const std::optional<Db::ResultSet> loaded = Wait::attempt(this,
        [this, picker, parentKey] { return DataSets::loadPickerList(m_module, m_definition, picker, parentKey); });
    // A list that fails to load keeps its rows, and is loaded again the next time it is opened.
    if (!loaded) {
        m_failed.insert(picker, parentKey);
        return;
    }
    m_failed.remove(picker);
    const Db::ResultSet &rows = *loaded;
    const DataSets::PickerColumns columns = DataSets::pickerColumns(picker, m_backend);
    const int keyColumn = rows.columnIndex(columns.key);
    const int shownColumn = rows.columnIndex(columns.shown);
    // clear() and the first addItem() both move the current index, which would otherwise reach
    // picked() and overwrite the held key with the first row's.
    m_filling = true;
    box->clear();
    for (qsizetype row = 0; row < rows.rowCount(); ++row) {
        box->addItem(shownColumn < 0 ? QString() : rows.text(row, shownColumn),
            keyColumn < 0 ? QString() : rows.text(row, keyColumn));
    }
    // The picker keeps the key it holds, shown when the new list has it.
    const QString held = m_keys.value(picker);
    // A held key missing from the new rows leaves the box blank but stays in m_keys: with "3" held
    // and rows "1" and "2", key() still gives "3", and a later list that has "3" shows it again.
    box->setCurrentIndex(held.isEmpty() ? -1 : box->findData(held));
    m_filling = false;
    emit listLoaded(picker);
}
