// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/datasets/datasetdefinition.h"
#include "core/datasets/sqltemplate.h"
#include "core/db/sqltext.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The user variable that stands for a placeholder in a back end's query-text files: the name of
// the column the value is a key of, as the file's SET line explains it to the user.
QString userVariable(Backend backend, const QString &placeholder)
{
    static const QMap<QString, QString> Hosxp {
        {u"school"_s, u"village_school_id"_s}, {u"class"_s, u"village_school_class_id"_s}};
    static const QMap<QString, QString> Jhcis {
        {u"village"_s, u"villcode"_s}, {u"school"_s, u"schoolno"_s}, {u"class"_s, u"classcode"_s}};
    if (placeholder == u"date_from"_s || placeholder == u"date_to"_s)
        return placeholder;
    return (backend == Backend::Hosxp ? Hosxp : Jhcis).value(placeholder);
}

// A statement as the file shows it: the quote rule of the query service (string constants
// between single quotes, as any MySQL client takes them), each placeholder a user variable, a
// ";" at the end. Empty after a failed check.
QString shownStatement(Backend backend, const QString &sql)
{
    // Turning every double quote into a single one keeps the statement's meaning only while it
    // holds neither a single quote nor the escape "^^".
    if (sql.contains(u'\'') || sql.contains(u"^^"_s)) {
        qWarning("the query holds a single quote or ^^, which the file's quote rule would change");
        return {};
    }
    static const QRegularExpression Placeholder(u":([a-z_]+)\\b"_s);
    const QString quoted = ConvertQuotes(sql);
    QString shown;
    qsizetype from = 0;
    for (auto it = Placeholder.globalMatch(quoted); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        const QString variable = userVariable(backend, match.captured(1));
        if (variable.isEmpty()) {
            qWarning("no user variable stands for :%s", qPrintable(match.captured(1)));
            return {};
        }
        shown += QStringView(quoted).mid(from, match.capturedStart() - from) + u'@' + variable;
        from = match.capturedEnd();
    }
    return shown + QStringView(quoted).mid(from) + u';';
}

// What a query-text file holds: the variables its SET lines give values, and its statements, each
// from its first line to the line that ends with ";". Comment and blank lines stand between them.
struct QueryText
{
    QStringList setVariables;
    QStringList statements;
};

QueryText readQueryText(const QStringList &lines)
{
    static const QRegularExpression Set(u"^SET @([a-z_]+) = '[^']*';"_s);
    QueryText text;
    QStringList statement;
    for (const QString &line : lines) {
        if (statement.isEmpty()) {
            if (line.isEmpty() || line.startsWith(u"--"_s))
                continue;
            if (const QRegularExpressionMatch set = Set.match(line); set.hasMatch()) {
                text.setVariables.append(set.captured(1));
                continue;
            }
        }
        statement.append(line);
        if (line.endsWith(u';')) {
            text.statements.append(statement.join(u'\n'));
            statement.clear();
        }
    }
    if (!statement.isEmpty())
        text.statements.append(statement.join(u'\n'));
    return text;
}

} // namespace

// The query-text files the school and examination windows show, for the user to copy into a MySQL
// client, hold the statements the window runs: its list and, where it writes one, its export, in
// that order, each the query file's text with its fragments expanded.
class TestQueryTexts : public QObject
{
    Q_OBJECT

private slots:
    void sameAsTheQueries_data();
    void sameAsTheQueries();
};

void TestQueryTexts::sameAsTheQueries_data()
{
    QTest::addColumn<int>("index");
    const QList<DataSets::DataSetDefinition> definitions = DataSets::allDataSets();
    int files = 0;
    for (int i = 0; i < definitions.size(); ++i) {
        if (!definitions[i].queryTextFile.isEmpty()) {
            QTest::addRow("%s", qPrintable(definitions[i].queryTextFile)) << i;
            ++files;
        }
    }
    // The school and the examination windows of both back ends.
    QCOMPARE(files, 4);
}

void TestQueryTexts::sameAsTheQueries()
{
    QFETCH(int, index);
    const DataSets::DataSetDefinition definition = DataSets::allDataSets().at(index);
    QFile file(QStringLiteral(OCUMARA_SOURCE_DIR "/resources/") + definition.queryTextFile);
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
    const QByteArray bytes = file.readAll();
    // The viewer takes a file without a byte-order mark for the ANSI code page; the lines end as
    // Windows' own editors end them.
    QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
    QVERIFY(bytes.endsWith("\r\n"));
    QCOMPARE(bytes.count('\n'), bytes.count("\r\n"));
    QStringList lines = QString::fromUtf8(bytes.mid(3)).split(u"\r\n"_s);
    lines.removeLast();
    const QueryText text = readQueryText(lines);

    QStringList expected;
    for (const DataSets::QueryRole role : {DataSets::QueryRole::List, DataSets::QueryRole::Export}) {
        if (definition.queries.contains(role)) {
            expected.append(shownStatement(definition.backend, DataSets::loadSql(definition.queries.value(role))));
        }
    }
    QVERIFY(!expected.contains(QString()));
    QCOMPARE(text.statements.size(), expected.size());
    for (qsizetype i = 0; i < expected.size(); ++i) {
        // Line by line, so that a difference is reported where it is.
        const QStringList shown = text.statements[i].split(u'\n');
        const QStringList runs = expected[i].split(u'\n');
        for (qsizetype line = 0; line < std::max(shown.size(), runs.size()); ++line) {
            const QString has = shown.value(line, u"(nothing)"_s);
            const QString should = runs.value(line, u"(nothing)"_s);
            QVERIFY2(has == should,
                qPrintable(u"statement %1, line %2: the file has\n%3\nwhere the query gives\n%4"_s.arg(i + 1)
                               .arg(line + 1)
                               .arg(has, should)));
        }
    }

    // Each variable a statement uses is given a value at the top, and each given one is used.
    static const QRegularExpression Variable(u"@([a-z_]+)"_s);
    QSet<QString> used;
    for (const QString &statement : std::as_const(text.statements)) {
        for (auto it = Variable.globalMatch(statement); it.hasNext();)
            used.insert(it.next().captured(1));
    }
    QCOMPARE(QSet<QString>(text.setVariables.cbegin(), text.setVariables.cend()), used);
    QCOMPARE(text.setVariables.size(), used.size());
}

QTEST_GUILESS_MAIN(TestQueryTexts)
#include "test_querytexts.moc"
