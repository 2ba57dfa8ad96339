// SPDX-License-Identifier: GPL-3.0-or-later
// The catalogue of data sets and the back ends' records: each row says what the code built from it
// relies on.
#include "core/backendtraits.h"
#include "core/datasets/catalogue.h"

#include <QFile>
#include <QSet>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace DataSets;

// Holds the table of data sets and the back ends' records to the rules their lookups depend on: a
// row builds its own definition, names and keys do not collide, and a name leads back to the id it
// came from. The data-driven tests take their rows from catalogue() and allBackends(), so a new
// data set or back end is covered at once, while the fixed sets of names have to be extended by
// hand. The metatype lets a data column hold a Backend for QFETCH.
Q_DECLARE_METATYPE(Backend)

class TestCatalogue final : public QObject
{
    Q_OBJECT

private slots:
    void entryMakesItsOwnDefinition_data();
    void entryMakesItsOwnDefinition();
    void namesAndKeysAreUnique();
    void commandLineNamesFindTheirDataSet();
    void allDataSetsFollowsTheCatalogue();
    void backendNamesFindTheirBackend();
    void queriesLieInTheBackendsFolder_data();
    void queriesLieInTheBackendsFolder();
};

void TestCatalogue::entryMakesItsOwnDefinition_data()
{
    QTest::addColumn<int>("entry");
    QTest::addColumn<Backend>("backend");
    for (qsizetype i = 0; i < catalogue().size(); ++i) {
        // Crosses the tables: five data sets and two back ends give ten rows, tagged like "person
        // hosxp".
        for (const Backend backend : allBackends())
            QTest::addRow("%s %s", qPrintable(catalogue()[i].commandLineName), qPrintable(backendTraits(backend).name))
                << int(i) << backend;
    }
}

// A row that names another data set's function, or a back end's part given to the other, shows
// here: the definition says which data set and back end it is.
void TestCatalogue::entryMakesItsOwnDefinition()
{
    QFETCH(int, entry);
    QFETCH(Backend, backend);
    const CatalogueEntry &row = catalogue()[entry];
    const CatalogueBackend &offered = row.on(backend);
    // QVERIFY leaves the test on failure, so a missing function is reported before definition() is
    // asked for the same pair.
    QVERIFY(offered.definition);
    QVERIFY(!offered.menuCaption.isEmpty());
    QVERIFY(!offered.menuHeading.isEmpty());
    const DataSetDefinition made = definition(row.id, backend);
    QCOMPARE(made.id, row.id);
    QCOMPARE(made.backend, backend);
    // Compares addresses, not contents: the lookup has to return the table's own row, and of two
    // rows sharing an id at least one would fail.
    QCOMPARE(&catalogueEntry(row.id), &row);
}

void TestCatalogue::namesAndKeysAreUnique()
{
    QSet<QString> names;
    QSet<int> keys;
    QSet<int> ids;
    for (const CatalogueEntry &entry : catalogue()) {
        // The sets are asked before this row is inserted, so a row is compared with those above it
        // and not with itself.
        QVERIFY2(!names.contains(entry.commandLineName), qPrintable(entry.commandLineName));
        QVERIFY2(!keys.contains(entry.menuKey), qPrintable(entry.commandLineName));
        QVERIFY2(!ids.contains(int(entry.id)), qPrintable(entry.commandLineName));
        // Unique keys from 1 to 9 limit the catalogue to nine data sets.
        QVERIFY(entry.menuKey >= Qt::Key_1 && entry.menuKey <= Qt::Key_9);
        names.insert(entry.commandLineName);
        keys.insert(entry.menuKey);
        ids.insert(int(entry.id));
    }
    // The names a scheduled job already gives.
    QCOMPARE(names, (QSet<QString> {u"person"_s, u"screen-eye"_s, u"screen-va"_s, u"school"_s, u"pcu"_s}));
}

void TestCatalogue::commandLineNamesFindTheirDataSet()
{
    for (const CatalogueEntry &entry : catalogue()) {
        QCOMPARE(commandLineName(entry.id), entry.commandLineName);
        QCOMPARE(dataSetFromCommandLineName(entry.commandLineName), std::optional {entry.id});
    }
    // Matching is exact in case, and an unknown or null name gives nullopt rather than a default
    // data set.
    QCOMPARE(dataSetFromCommandLineName(u"Person"_s), std::nullopt);
    QCOMPARE(dataSetFromCommandLineName(u"check-database"_s), std::nullopt);
    QCOMPARE(dataSetFromCommandLineName(QString()), std::nullopt);
}

void TestCatalogue::allDataSetsFollowsTheCatalogue()
{
    // Lists, not sets, are compared, so the order counts too: back ends outside, catalogue rows
    // inside.
    QList<std::pair<Backend, DataSetId>> expected;
    for (const Backend backend : allBackends()) {
        for (const CatalogueEntry &entry : catalogue())
            expected.append({backend, entry.id});
    }
    QList<std::pair<Backend, DataSetId>> listed;
    for (const DataSetDefinition &definition : allDataSets())
        listed.append({definition.backend, definition.id});
    QCOMPARE(listed, expected);
}

void TestCatalogue::backendNamesFindTheirBackend()
{
    QSet<QString> names;
    for (const Backend backend : allBackends()) {
        const BackendTraits &traits = backendTraits(backend);
        QCOMPARE(traits.backend, backend);
        QCOMPARE(backendFromName(traits.name), std::optional {backend});
        QVERIFY(traits.signIn);
        names.insert(traits.name);
    }
    QCOMPARE(names, (QSet<QString> {u"hosxp"_s, u"jhcis"_s}));
    QCOMPARE(backendFromName(u"HOSxP"_s), std::nullopt);
    QCOMPARE(backendFromName(QString()), std::nullopt);
}

void TestCatalogue::queriesLieInTheBackendsFolder_data()
{
    QTest::addColumn<Backend>("backend");
    for (const Backend backend : allBackends())
        QTest::newRow(qPrintable(backendTraits(backend).name)) << backend;
}

// Every query a definition names is a query file of its own back end's folder.
void TestCatalogue::queriesLieInTheBackendsFolder()
{
    QFETCH(Backend, backend);
    // The closing slash matters: without it a folder whose name merely begins with the back end's
    // name would pass.
    const QString folder = u":/sql/"_s + backendTraits(backend).name + u'/';
    QCOMPARE(sqlResource(backend, u"person"_s), folder + u"person.sql"_s);
    for (const DataSetDefinition &definition : allDataSets()) {
        if (definition.backend != backend)
            continue;
        for (const QString &resource : definition.queries) {
            QVERIFY2(resource.startsWith(folder), qPrintable(resource));
            // A path beginning with ":/" is looked up in the resources built into the program, so
            // a query file missing from them fails here.
            QVERIFY2(QFile::exists(resource), qPrintable(resource));
        }
    }
}

QTEST_GUILESS_MAIN(TestCatalogue)
#include "test_catalogue.moc"
