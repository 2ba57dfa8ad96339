// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/backend.h"
#include "core/datasets/datasetdefinition.h"
#include "core/datasets/pickerlists.h"

#include <QComboBox>
#include <QMap>

class THOSxPDM;

/// A drop-down that says when its list is about to open: a combo box has no click of its own,
/// and some lists are reloaded each time the one above them is opened.
class PickerComboBox final : public QComboBox
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PickerComboBox)

public:
    using QComboBox::QComboBox;

    void showPopup() override;

signals:
    void popupAboutToShow();
};

/// The village (JHCIS), school and class pickers of the school windows. Each list comes from the
/// data set's named query on the database module's main connection and is replaced as a whole when
/// reloaded; a picker keeps the key it holds across reloads, and one with nothing chosen gives an
/// empty key.
///
/// When each list loads (the window shown, a list opened, a value changed) is the data set's
/// picker rules; an opened list is reloaded before it drops down.
///
/// Each picker is a label and its box in a row of its own (parts()); the window lays those out,
/// so that on a narrow window they wrap one by one with its other filters.
class SchoolPickers final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SchoolPickers)

public:
    /// The pickers the definition shows, their lists from its named queries on module.
    SchoolPickers(THOSxPDM &module, const DataSets::DataSetDefinition &definition, QWidget *parent = nullptr);

    /// The key a picker holds; empty when nothing is chosen or the window has no such picker.
    QString key(DataSets::SchoolPicker picker) const;
    PickerComboBox *comboBox(DataSets::SchoolPicker picker) const { return m_boxes.value(picker); }
    /// The labelled boxes, in their order left to right.
    QList<QWidget *> parts() const { return m_parts; }

    /// The lists a newly shown window starts with.
    void loadFirstLists();

signals:
    /// A list was loaded again from the database.
    void listLoaded(DataSets::SchoolPicker picker);

private:
    void addPicker(DataSets::SchoolPicker picker, const QString &label);
    void reload(DataSets::SchoolPicker picker, const std::optional<QString> &parentKey = {});
    void picked(DataSets::SchoolPicker picker, int index);
    void opened(DataSets::SchoolPicker picker);
    void runRules(DataSets::PickerEvent event, std::optional<DataSets::SchoolPicker> on);

    THOSxPDM &m_module;
    DataSets::DataSetDefinition m_definition;
    Backend m_backend;
    QList<DataSets::PickerRule> m_rules;
    QMap<DataSets::SchoolPicker, PickerComboBox *> m_boxes;
    QList<QWidget *> m_parts;
    QMap<DataSets::SchoolPicker, QString> m_keys;
    // The lists whose last load failed, with the parent key it was for: loaded again when opened.
    QMap<DataSets::SchoolPicker, std::optional<QString>> m_failed;
    bool m_filling = false;
};
