// SPDX-License-Identifier: GPL-3.0-or-later
// The file dialog a window's request shows: its kind, title, filter, default suffix, the folder and
// name it opens at, and whether it asks before replacing a file.
#include "widgets/filechooser.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

using namespace Qt::StringLiterals;

// Runs one table-driven test that turns a data row into a FileRequest and passes it to
// fileDialog(), which blocks while its modal dialog is open. A zero-delay timer queued beforehand
// fires inside that dialog's event loop, reads the dialog's settings back and rejects it. The call
// then returns an empty string, and the shown flag proves that the checks were reached at all.
// Paths in the rows are relative and are resolved against a temporary folder made for the run.
Q_DECLARE_METATYPE(FileRequest::Kind)

class TestFileChooser : public QObject
{
    Q_OBJECT

private slots:
    void dialogShowsTheRequest_data();
    void dialogShowsTheRequest();
};

void TestFileChooser::dialogShowsTheRequest_data()
{
    QTest::addColumn<FileRequest::Kind>("kind");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("start"); // relative to a temporary folder that holds "books/"
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<bool>("replaceWithoutAsking");
    QTest::addColumn<QString>("selected"); // the file the dialog names, relative as start is

    // The start has no extension, so the default suffix completes it: person_07477 with xls is
    // reported as person_07477.xls.
    QTest::newRow("workbook") << FileRequest::Kind::Save << QString() << u"books/person_07477"_s << u"Excel (*.xls)"_s
                              << u"xls"_s << true << u"books/person_07477.xls"_s;
    QTest::newRow("pdf") << FileRequest::Kind::Save << u"Save as PDF"_s << u"books/letter.pdf"_s << u"PDF (*.pdf)"_s
                         << QString() << false << u"books/letter.pdf"_s;
    // The start is a folder, so there is no file name to expect; the empty last column skips that
    // comparison.
    QTest::newRow("console save") << FileRequest::Kind::Save << u"SAVE"_s << u"books"_s << u"*.cds *.xml"_s << u"cds"_s
                                  << false << QString();
    QTest::newRow("console open") << FileRequest::Kind::Open << u"OPEN"_s << u"books"_s << u"*.cds *.xml"_s << QString()
                                  << false << QString();
    QTest::newRow("export folder") << FileRequest::Kind::Folder << QString() << u"books"_s << QString() << QString()
                                   << false << QString();
}

void TestFileChooser::dialogShowsTheRequest()
{
    QFETCH(FileRequest::Kind, kind);
    QFETCH(QString, caption);
    QFETCH(QString, start);
    QFETCH(QString, filter);
    QFETCH(QString, suffix);
    QFETCH(bool, replaceWithoutAsking);
    QFETCH(QString, selected);
    QTemporaryDir dir;
    // The folder must exist before the dialog opens, since rows starting at "books" expect it to
    // be entered, not taken as a file name.
    QVERIFY(QDir().mkpath(dir.filePath(u"books"_s)));
    const FileRequest request {.kind = kind,
        .caption = caption,
        .start = dir.filePath(start),
        .filter = filter,
        .defaultSuffix = suffix,
        .replaceWithoutAsking = replaceWithoutAsking};

    bool shown = false;
    // Queued before fileDialog() is called, because nothing after that call runs until the dialog
    // closes.
    QTimer::singleShot(0, this, [&] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        shown = true;
        // Closed whatever a comparison finds, so that a failure does not leave the test waiting.
        const auto close = qScopeGuard([dialog] { dialog->reject(); });
        // A failed QCOMPARE returns from this lambda only; the test function goes on once the
        // guard has closed the dialog. A folder request counts as opening.
        QCOMPARE(
            dialog->acceptMode(), kind == FileRequest::Kind::Save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        QCOMPARE(dialog->fileMode() == QFileDialog::Directory, kind == FileRequest::Kind::Folder);
        // An empty caption or filter means the row expects nothing of the title or the filters.
        if (!caption.isEmpty())
            QCOMPARE(dialog->windowTitle(), caption);
        if (!filter.isEmpty())
            QCOMPARE(dialog->nameFilters(), QStringList {filter});
        QCOMPARE(dialog->defaultSuffix(), suffix);
        QCOMPARE(dialog->testOption(QFileDialog::DontConfirmOverwrite), replaceWithoutAsking);
        QCOMPARE(dialog->directory().absolutePath(), QDir {dir.filePath(u"books"_s)}.absolutePath());
        if (!selected.isEmpty())
            QCOMPARE(dialog->selectedFiles(), QStringList {dir.filePath(selected)});
    });
    QCOMPARE(fileDialog(nullptr, request), QString());
    QVERIFY(shown);
}

QTEST_MAIN(TestFileChooser)
#include "test_filechooser.moc"
