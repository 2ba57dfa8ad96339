// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/exportoptions.h"

#include "core/error.h"

using namespace Qt::StringLiterals;

namespace {

const QStringList ValueOptions = {u"--settings"_s, u"--backend"_s, u"--user"_s,  u"--from"_s, u"--to"_s,
                                  u"--village"_s,  u"--school"_s,  u"--class"_s, u"--format"_s, u"--out"_s};

QDate isoDate(const QString &option, const QString &text)
{
    const QDate date = QDate::fromString(text, u"yyyy-MM-dd"_s);
    if (!date.isValid())
        throw UsageError {u"%1 takes a date written YYYY-MM-DD, not '%2'"_s.arg(option, text)};
    return date;
}

// The formats a data set offers: its text exports' extensions and its workbook's.
QStringList formatsOf(const DataSets::DataSetDefinition &definition)
{
    QStringList formats;
    for (const DataSets::TextExport &text : definition.textExports)
        formats.append(text.extension.mid(1));
    formats.append(Export::extensionOf(definition.workbook.format));
    return formats;
}

} // namespace

QString exportUsage()
{
    return u"usage: ocumara-export [--settings FILE] --backend hosxp|jhcis --user NAME DATASET\n"
           "                      [--from YYYY-MM-DD --to YYYY-MM-DD] [--village KEY] [--school KEY] [--class KEY]\n"
           "                      [--format txt|csv|xls|xlsx] --out DIR | --check\n"
           "DATASET: person, screen-eye, screen-va, school or pcu. The password is read from the first line of\n"
           "standard input, or asked for when that is a terminal. --check writes no file: it lists every record\n"
           "that would stop the export or that the programme would refuse, as tab-separated lines (exit 3 when\n"
           "something would stop the export)."_s;
}

ExportOptions parseExportOptions(const QStringList &arguments)
{
    QHash<QString, QString> values;
    QStringList positional;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments[i];
        if (!argument.startsWith(u"--"_s)) {
            positional.append(argument);
            continue;
        }
        if (argument == u"--check"_s) {
            if (values.contains(argument))
                throw UsageError {u"--check is given twice"_s};
            values.insert(argument, QString());
            continue;
        }
        QString name = argument;
        QString value;
        const qsizetype eq = argument.indexOf(u'=');
        if (eq > 0) {
            name = argument.left(eq);
            value = argument.mid(eq + 1);
        }
        if (!ValueOptions.contains(name))
            throw UsageError {u"unknown option %1"_s.arg(name)};
        if (values.contains(name))
            throw UsageError {u"%1 is given twice"_s.arg(name)};
        if (eq < 0) {
            if (i + 1 >= arguments.size())
                throw UsageError {u"%1 needs a value"_s.arg(name)};
            value = arguments[++i];
        }
        values.insert(name, value);
    }

    if (positional.size() != 1)
        throw UsageError {positional.isEmpty() ? u"no data set named"_s : u"more than one data set named"_s};
    const bool check = values.contains(u"--check"_s);
    for (const QString &required : {u"--backend"_s, u"--user"_s, u"--out"_s}) {
        if (!values.contains(required) && !(check && required == u"--out"_s))
            throw UsageError {u"%1 is required"_s.arg(required)};
    }

    ExportOptions options;
    options.settingsFile = values.value(u"--settings"_s);
    const QString backend = values.value(u"--backend"_s);
    if (backend == u"hosxp"_s)
        options.backend = Backend::Hosxp;
    else if (backend == u"jhcis"_s)
        options.backend = Backend::Jhcis;
    else
        throw UsageError {u"unknown back end '%1' (hosxp or jhcis)"_s.arg(backend)};
    options.user = values.value(u"--user"_s);
    options.outputFolder = values.value(u"--out"_s);
    options.check = check;

    const std::optional<DataSets::DataSetId> dataSet = DataSets::dataSetFromCommandLineName(positional.front());
    if (!dataSet)
        throw UsageError {u"unknown data set '%1'"_s.arg(positional.front())};
    options.dataSet = *dataSet;
    DataSets::DataSetDefinition definition;
    try {
        definition = DataSets::definition(options.dataSet, options.backend);
    } catch (const AppError &error) {
        throw UsageError {error.message()};
    }

    const bool hasFrom = values.contains(u"--from"_s);
    const bool hasTo = values.contains(u"--to"_s);
    if (definition.dateRange) {
        if (!hasFrom || !hasTo)
            throw UsageError {u"%1 needs --from and --to"_s.arg(positional.front())};
        options.from = isoDate(u"--from"_s, values.value(u"--from"_s));
        options.to = isoDate(u"--to"_s, values.value(u"--to"_s));
    } else if (hasFrom || hasTo) {
        throw UsageError {u"%1 has no date range: --from and --to do not apply"_s.arg(positional.front())};
    }
    options.village = values.value(u"--village"_s);
    options.school = values.value(u"--school"_s);
    options.schoolClass = values.value(u"--class"_s);

    const QStringList formats = formatsOf(definition);
    options.format = values.value(u"--format"_s, formats.front());
    if (!formats.contains(options.format))
        throw UsageError {u"%1 is written as %2, not %3"_s.arg(positional.front(), formats.join(u", "_s), options.format)};
    return options;
}
