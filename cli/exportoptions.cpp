// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/exportoptions.h"

#include "cli/checkdatabase.h"
#include "cli/monthcommand.h"
#include "core/error.h"

using namespace Qt::StringLiterals;

namespace {

// Turns the exporter's arguments into ExportOptions, or throws UsageError, before any connection
// is made. Cli::parseArguments splits the line using this list, and the single positional word
// then chooses between the database check, the month's delivery and one data set. The first two
// accept a fixed set of options and return early; for a data set its definition decides whether
// dates are needed and which formats may be asked for. A new option that takes a value has to be
// added here to be recognised, and to exportUsage to be known to the user.
const QStringList ValueOptions = {u"--settings"_s, u"--backend"_s, u"--user"_s, u"--from"_s, u"--to"_s, u"--village"_s,
    u"--school"_s, u"--class"_s, u"--format"_s, u"--out"_s};

// The formats a data set offers: its text exports' extensions and its workbook's.
QStringList formatsOf(const DataSets::DataSetDefinition &definition)
{
    QStringList formats;
    // Extensions carry their dot and --format does not: ".txt" is offered as "txt". run() puts the
    // dot back when it looks for the matching text export.
    for (const DataSets::TextExport &text : definition.textExports)
        formats.append(text.extension.mid(1));
    // The workbook comes last, so the first entry, which serves as the default format, is a text
    // export whenever the data set has one.
    formats.append(Export::extensionOf(definition.workbook.format));
    return formats;
}

} // namespace

QString exportUsage()
{
    // The pieces join into one literal, to which the closing _s applies. The text is printed as it
    // stands, with a line break added at the end, so the lines are broken by hand and the last has
    // none.
    return u"usage: ocumara-export [--settings FILE] --backend hosxp|jhcis --user NAME DATASET\n"
           "                      [--from YYYY-MM-DD --to YYYY-MM-DD] [--village KEY] [--school KEY] [--class KEY]\n"
           "                      [--format txt|csv|xls|xlsx] --out DIR | --check\n"
           "       ocumara-export [--settings FILE] --backend hosxp|jhcis --user NAME check-database\n"
           "       ocumara-export [--settings FILE] --backend hosxp|jhcis --user NAME month\n"
           "                      --from YYYY-MM-DD --to YYYY-MM-DD --out DIR\n"
           "       ocumara-export --help | --version\n"
           "DATASET: person, screen-eye, screen-va, school or pcu. The password is read from the first line of\n"
           "standard input, or asked for when that is a terminal. --check writes no file: it lists every record\n"
           "that would stop the export or that the programme would refuse, as tab-separated lines (exit 3 when\n"
           "something would stop the export). check-database reads only the database's description: every table\n"
           "and column the back end's data sets, pickers and reports read, present or missing, as tab-separated\n"
           "lines (exit 3 when a data set cannot run). month writes the month's delivery into DIR: the\n"
           "population (.txt and .csv), volunteer screening and Snellen VA of the period, and the pupil\n"
           "examination file of every school and class with visits in it (one folder a school and class under\n"
           "pcu/); the files appear only when every data set passed the data check (exit 3 and no file when one\n"
           "did not); then one line per file and the summary as tab-separated lines."_s;
}

ExportOptions parseExportOptions(const QStringList &arguments)
{
    const Cli::ParsedArguments parsed = Cli::parseArguments(arguments, ValueOptions, {u"--check"_s});
    const QHash<QString, QString> &values = parsed.values;
    const QStringList &positional = parsed.positional;

    // Exactly one word without dashes is accepted, be it a data set or one of the two commands.
    if (positional.size() != 1)
        throw UsageError {positional.isEmpty() ? u"no data set named"_s : u"more than one data set named"_s};
    if (positional.front() == QLatin1StringView(CheckDatabaseCommand)) {
        // Options that do not apply are refused rather than ignored, and before missing ones are
        // reported. The keys of a QHash have no fixed order, so which of two stray options is
        // named can vary.
        for (const QString &option : values.keys()) {
            if (option != u"--settings"_s && option != u"--backend"_s && option != u"--user"_s)
                throw UsageError {u"%1 does not apply to %2"_s.arg(option, positional.front())};
        }
        Cli::requireOptions(parsed, {u"--backend"_s, u"--user"_s});
        ExportOptions options;
        options.settingsFile = values.value(u"--settings"_s);
        options.backend = Cli::backendOption(values.value(u"--backend"_s));
        options.user = values.value(u"--user"_s);
        // The data set, dates and format keep their defaults; run() tests this flag first and does
        // not read them.
        options.checkDatabase = true;
        return options;
    }
    if (positional.front() == QLatin1StringView(MonthCommand)) {
        for (const QString &option : values.keys()) {
            if (!QStringList {u"--settings"_s, u"--backend"_s, u"--user"_s, u"--from"_s, u"--to"_s, u"--out"_s}
                     .contains(option))
                throw UsageError {u"%1 does not apply to %2"_s.arg(option, positional.front())};
        }
        Cli::requireOptions(parsed, {u"--backend"_s, u"--user"_s, u"--from"_s, u"--to"_s, u"--out"_s});
        ExportOptions options;
        options.settingsFile = values.value(u"--settings"_s);
        options.backend = Cli::backendOption(values.value(u"--backend"_s));
        options.user = values.value(u"--user"_s);
        options.from = Cli::dateOption(u"--from"_s, values.value(u"--from"_s));
        options.to = Cli::dateOption(u"--to"_s, values.value(u"--to"_s));
        // Equal dates pass: from 2024-01-31 to 2024-01-31 is a period, from 2024-02-01 to
        // 2024-01-31 is not.
        if (options.from > options.to)
            throw UsageError {u"--from %1 is after --to %2"_s.arg(
                options.from.toString(Qt::ISODate), options.to.toString(Qt::ISODate))};
        options.outputFolder = values.value(u"--out"_s);
        options.month = true;
        return options;
    }
    // A check writes nothing, so it needs no folder.
    const bool check = values.contains(u"--check"_s);
    Cli::requireOptions(parsed,
        check ? QStringList {u"--backend"_s, u"--user"_s} : QStringList {u"--backend"_s, u"--user"_s, u"--out"_s});

    ExportOptions options;
    options.settingsFile = values.value(u"--settings"_s);
    options.backend = Cli::backendOption(values.value(u"--backend"_s));
    options.user = values.value(u"--user"_s);
    // Empty when --out was not given, which can only happen with --check; run() does not look at
    // the folder then.
    options.outputFolder = values.value(u"--out"_s);
    options.check = check;

    const std::optional<DataSets::DataSetId> dataSet = DataSets::dataSetFromCommandLineName(positional.front());
    if (!dataSet)
        throw UsageError {u"unknown data set '%1'"_s.arg(positional.front())};
    options.dataSet = *dataSet;
    DataSets::DataSetDefinition definition;
    // runCommand catches only Request and UsageError while the options are being parsed, so an
    // AppError has to be converted here to end in the usage text and exit status 2.
    try {
        definition = DataSets::definition(options.dataSet, options.backend);
    } catch (const AppError &error) {
        throw UsageError {error.message()};
    }

    const bool hasFrom = values.contains(u"--from"_s);
    const bool hasTo = values.contains(u"--to"_s);
    // The definition settles it: a data set with a date range needs both ends, and one without
    // refuses either, so that nobody takes an unfiltered export for a filtered one.
    if (definition.dateRange) {
        if (!hasFrom || !hasTo)
            throw UsageError {u"%1 needs --from and --to"_s.arg(positional.front())};
        options.from = Cli::dateOption(u"--from"_s, values.value(u"--from"_s));
        options.to = Cli::dateOption(u"--to"_s, values.value(u"--to"_s));
    } else if (hasFrom || hasTo) {
        throw UsageError {u"%1 has no date range: --from and --to do not apply"_s.arg(positional.front())};
    }
    // The keys depend on the back end, so this comes after options.backend is set. Keys not given
    // stay empty and mean no choice.
    const Cli::PickerKeys keys = Cli::pickerKeyOptions(parsed, options.backend);
    options.village = keys.village;
    options.school = keys.school;
    options.schoolClass = keys.schoolClass;

    const QStringList formats = formatsOf(definition);
    options.format = values.value(u"--format"_s, formats.front());
    // The comparison is exact, so "XLSX" is refused where "xlsx" is offered. run() relies on this
    // test: a format that matches no text export is taken for the workbook's, and the result of
    // workbookFormatOf is used there without a check.
    if (!formats.contains(options.format))
        throw UsageError {
            u"%1 is written as %2, not %3"_s.arg(positional.front(), formats.join(u", "_s), options.format)};
    return options;
}
