// SPDX-License-Identifier: GPL-3.0-or-later
// The help documents and forms as the build made them, opened the way a user opens them: through
// the HELP tab's drop-down of the main window and the sign-in window's help picture.
#include "app/helpcommands.h"
#include "app/mainform.h"
#include "app/ribbon.h"
#include "core/config/programfiles.h"
#include "core/config/usersettings.h"
#include "core/datasets/datasetdefinition.h"
#include "core/platform/platform.h"
#include "signin/loginform.h"
#include "tests/support/filetesting.h"
#include "tests/support/hostcommand.h"
#include "tests/support/testmodule.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMenu>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

/// Every document and form a command opens, with its title: the command's caption, trailing
/// blanks trimmed. The sign-in window's picture opens the last one.
struct Document
{
    // Bare file name without the folder. The lookups put "help/" in front of it, and it also
    // serves as the tag of the test rows.
    QString file;
    // Compared letter for letter with the Title in a PDF's metadata or the title reported for a
    // workbook, so a changed caption needs a rebuilt document as well as a changed row here.
    QString title;
};

// The one list behind the data rows of two tests and the cross-checks in tableMatchesTheCommands()
// and everyDocumentHasACommand(). A row added here is therefore tested for opening, for being
// absent, and for having a command.
const QList<Document> &documents()
{
    static const QList<Document> table {
        {u"Data_Dictionary_Screen_VA.pdf"_s, u"Data Dictionary ตารางการคัดกรองสายตา นับนิ้ว3เมตร โดย อสม."_s},
        {u"Data_Dictionary_va.pdf"_s, u"Data Dictionary บันทึกผลวัดสายตา(VA)ด้วย Snellen โดยรพสต./รพ."_s},
        {u"manual_confirm.pdf"_s, u"วิธีบันทึกผลคัดกรองสงสัยตาบอด"_s},
        {u"manual_operate_cararact.pdf"_s, u"คู่มือการลงทะเบียนผ่าตัดต้อกระจก"_s},
        {u"manual_month_delivery.pdf"_s, u"คู่มือการส่งข้อมูลประจำเดือน"_s},
        {u"manual_person_HOSxP sightara.pdf"_s, u"คู่มือการนำข้อมูลบัญชี1 จากโปรแกรม HOSxP"_s},
        {u"nanual_screen.pdf"_s, u"คู่มือบันทึกข้อมูลการค้นหาต้อกระจกในผู้สูงอายุ"_s},
        {u"manual_person_JHCIS.pdf"_s, u"คู่มือการนำข้อมูลบัญชี1 จากโปรแกรม JHCIS"_s},
        {u"osm_jhcis.pdf"_s, u"คัดกรองตาต้อกระจกโดย อสม."_s},
        {u"SIGHTARA_JHCIS.pdf"_s, u"คัดกรอง VA โดย จนท. SIGHTARA"_s},
        {u"Data_Dictionary_student_For_Textfile.pdf"_s,
            u"Data Dictionary วัดสายตานักเรียน ป1 ในรูปแบบของ Text File (.txt)"_s},
        {u"manual_eye_examination_for_pcu.pdf"_s, u"คู่มือการตรวจคัดกรองระดับการเห็น ในเด็กระดับชั้นอนุบาลและชั้นประถมศึกษา"_s},
        {u"Eye_Examination_for_school.pdf"_s, u"คู่มือการบันทึกผลตรวจตาสำหรับครูประจำชั้น"_s},
        {u"Eye_Examination_Child.pdf"_s, u"คู่มือการบันทึกข้อมูลแว่นตาเด็ก"_s},
        {u"manual_eye_examination_for_pcu_hosxp.pdf"_s,
            u"คู่มือบันทึกข้อมูลการคัดกรอง เฝ้าระวัง และแก้ไขภาวะสายตาผิดปกติ ในนักเรียน ป1 สำหรับโปรแกรม HOSxP"_s},
        {u"manual_eye_examination_for_pcu_jhcis.pdf"_s,
            u"คู่มือบันทึกข้อมูลการคัดกรอง เฝ้าระวัง และแก้ไขภาวะสายตาผิดปกติ ในนักเรียน ป1 สำหรับโปรแกรม JHCIS"_s},
        {u"Eye_Examination_for_school.xlsx"_s, u"Download แบบฟอร์มตรวจตาสำหรับครูประจำชั้น"_s},
        {u"Eye_Examination_for_pcu.xlsx"_s, u"Download แบบฟอร์มตรวจตาสำหรับรพสต./รพช."_s},
        {u"manual_notin_login_sightara.pdf"_s, u"การเข้าสู่ระบบและการตั้งค่าการเชื่อมต่อ"_s},
    };
    return table;
}

// open() branches on this name, because this document is reached from the sign-in window and not
// from the ribbon. tableMatchesTheCommands() leaves it out for the same reason: helpCommands() has
// no entry for it.
const QString SignInManual = u"manual_notin_login_sightara.pdf"_s;

/// The VA texts the forms' drop-downs offer: every text of the examination list, counting fingers
/// in both spellings.
const QStringList VaTexts {u"20/20"_s, u"20/30"_s, u"20/40"_s, u"20/50"_s, u"20/70"_s, u"20/100"_s, u"20/200"_s,
    u"15/200"_s, u"13/200"_s, u"10/200"_s, u"5/200"_s, u"FC 3"_s, u"FC 2"_s, u"FC 1"_s, u"CF 3"_s, u"CF 2"_s, u"CF 1"_s,
    u"HM"_s, u"PJ"_s, u"PL"_s, u"no PL"_s};

// The folder is fixed when the test is compiled, through a macro, so the test reads the built
// help/ wherever it is started from.
QString programFolder()
{
    return QStringLiteral(OCUMARA_PROGRAM_DIR);
}

// Searches the drop-down menus on the ribbon page with index 1 for the item whose data is path,
// for example "help/osm_jhcis.pdf". The action belongs to the form's menus, so the pointer must
// not be used after the form is gone.
QAction *helpAction(const TMainForm &form, const QString &path)
{
    for (const RibbonGroup *group : form.ribbon()->groups(1)) {
        for (const QToolButton *button : group->buttons()) {
            // A plain button has no menu, and the null pointer must be passed over before
            // actions() is called on it.
            if (!button->menu())
                continue;
            for (QAction *action : button->menu()->actions()) {
                // Headings sit in the same menus as the commands. An item without the "heading"
                // property gives an invalid QVariant, which reads as false, so ordinary items need
                // no marking.
                if (!action->property("heading").toBool() && action->data().toString() == path)
                    return action;
            }
        }
    }
    return nullptr;
}

/// The output of a program run to its end; the test fails when it cannot run or fails.
QByteArray run(const QString &program, const QStringList &arguments)
{
    const HostRun done = runOnHost(program, arguments, 60000);
    if (!done.ran || done.exitCode != 0) {
        qWarning().noquote() << program << arguments << done.error << done.err;
        // The empty result makes the caller's next check fail: the font list is then not longer
        // than two lines, and the parsed JSON object is empty. The warning above tells which
        // program it was.
        return {};
    }
    return done.out;
}

/// The field names of a data dictionary's Markdown source: the first pipe table whose header's
/// second column is "ชื่อฟิลด์", the name in backticks in that column of each row.
QStringList dictionaryFields(const QString &markdown)
{
    const QStringList lines = markdown.split(u'\n');
    QStringList names;
    // False while looking for the right header, true while reading its rows. Tables with another
    // second column are passed over line by line.
    bool inTable = false;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString line = lines[i].trimmed();
        if (!inTable) {
            if (!line.startsWith(u'|'))
                continue;
            // The leading pipe produces an empty first cell: "| 1 | `cid` | text |" splits into
            // "", " 1 ", " `cid` ", " text " and "". The second column is therefore index 2, and
            // the size must be tested before it is read.
            const QStringList cells = line.split(u'|');
            if (cells.size() > 2 && cells[2].trimmed() == u"ชื่อฟิลด์"_s) {
                inTable = true;
                // Together with the loop's own step this passes the dashes: a header at index 10
                // moves i to 11 here and to 12 for the first row.
                ++i; // the line under the header
            }
            continue;
        }
        // The first line without a pipe ends the table, so later tables in the same source add no
        // names.
        if (!line.startsWith(u'|'))
            break;
        const QStringList cells = line.split(u'|');
        // value(2) gives an empty string for a row with too few cells, where cells[2] would be out
        // of range. Such a row then counts as having no name.
        const QRegularExpressionMatch name = QRegularExpression {u"^`([^`]+)`$"_s}.match(cells.value(2).trimmed());
        // A cell that is not one name in backticks still takes its place in the list. The
        // comparison then shows the odd text at its own position, and the names after it do not
        // shift.
        names << (name.hasMatch() ? name.captured(1) : u"<not a name in backticks: %1>"_s.arg(cells.value(2)));
    }
    return names;
}

/// The captions of a form's header row: the row number, then the grid's columns.
QStringList formCaptions(const DataSets::DataSetDefinition &definition)
{
    // The row number is not among the definition's columns, so its caption is put in front. Column
    // n of the definition thus stands at index n + 1, which is also its column index in the sheet.
    QStringList captions {definition.rowNumberCaption};
    for (const DataSets::Column &column : definition.columns)
        captions << column.header();
    return captions;
}

} // namespace

// Qt Test runs the private slots in turn on one object, with init() before and cleanup() after
// each data row. open() is kept out of the slots, since Qt Test would take it for a test.
class TestHelpDocuments final : public ModuleTest
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void tableMatchesTheCommands();
    // Qt Test pairs a function with the one of the same name ending in _data and runs it once for
    // each row made there. Renaming one of the two without the other breaks the pair.
    void commandOpensItsDocument_data();
    void commandOpensItsDocument();
    void dataDictionaryListsTheFileFields_data();
    void dataDictionaryListsTheFileFields();
    void missingDocumentIsNamedNotOpened_data();
    void missingDocumentIsNamedNotOpened();
    void everyDocumentHasACommand();
    void documentTheDesktopCannotOpenIsOfferedAsACopy_data();
    void documentTheDesktopCannotOpenIsOfferedAsACopy();

private:
    /// Triggers the command that opens file (a HELP menu item, or the sign-in window's picture)
    /// and returns what the URL opener was given.
    QList<QUrl> open(const QString &file);
};

// startModule() comes first because the next line uses m_env. The settings file is written before
// a test builds a window, so that the window finds a HOSxP database in it.
void TestHelpDocuments::init()
{
    startModule();
    TestServer::writeSettings(m_env->module.app_ini_file, TestServer::params(TestServer::Database::Hosxp));
    ProgramFiles::setFolder(programFolder());
}

void TestHelpDocuments::cleanup()
{
    // The folder is set outside m_env and would outlast the test.
    // missingDocumentIsNamedNotOpened() points it at a temporary folder that is already deleted by
    // this time.
    ProgramFiles::setFolder({});
    finishModule();
}

QList<QUrl> TestHelpDocuments::open(const QString &file)
{
    // Declared before the windows below, because their callback holds a reference to it. Locals
    // are destroyed in reverse order, so the list outlives both kinds of window.
    QList<QUrl> opened;
    // Answering true tells the window that the desktop took the URL, while nothing is really
    // started. The last test answers false to reach the offer of a copy.
    const auto record = [&opened](const QUrl &url) {
        opened << url;
        return true;
    };
    if (file == SignInManual) {
        TLoginForm login {m_env->module, SignInOptions {.openUrl = record}};
        login.show();
        m_env->messages.clear(); // what the window says of its connection is not the subject here
        auto *picture = login.findChild<QToolButton *>(u"ManualLink"_s);
        if (!picture) {
            qWarning("no help picture in the sign-in window");
            // In the opening tests the empty list fails the comparison by itself. In
            // missingDocumentIsNamedNotOpened() an empty list is expected, and there it is the
            // absent message that gives the failure away.
            return {};
        }
        QTest::mouseClick(picture, Qt::LeftButton);
        return opened;
    }
    ProgramDefaults defaults;
    TMainForm form {defaults};
    // The opener must be in place before the action is triggered, or the document would go to
    // whatever opener the form had before.
    form.openUrl = record;
    QAction *action = helpAction(form, u"help/"_s + file);
    if (!action) {
        qWarning("no HELP command opens %s", qPrintable(file));
        return {};
    }
    action->trigger();
    return opened;
}

void TestHelpDocuments::tableMatchesTheCommands()
{
    // The table names each command's document once with its caption (in any order), and the
    // sign-in manual.
    QStringList expected;
    for (const HelpCommand &command : helpCommands()) {
        // The next line cuts off five characters without looking at them, and this check makes
        // sure that they are "help/".
        QVERIFY(command.path.startsWith(u"help/"_s));
        // File and caption are joined into one text, so sorting cannot part them:
        // "help/osm_jhcis.pdf" becomes "osm_jhcis.pdf = " and its caption. Captions are trimmed
        // because the table holds them trimmed.
        expected << command.path.mid(5) + u" = "_s + command.caption.trimmed();
    }
    QStringList table;
    for (const Document &document : documents()) {
        if (document.file != SignInManual)
            table << document.file + u" = "_s + document.title;
    }
    // Sorting both sides makes the order irrelevant. They stay lists and do not become sets, so a
    // document named twice on one side is still a difference.
    table.sort();
    expected.sort();
    QCOMPARE(table, expected);
}

void TestHelpDocuments::commandOpensItsDocument_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("title");
    // The file name is the row's tag, so a failure names the document at once and a single
    // document can be run from the command line.
    for (const Document &document : documents())
        QTest::newRow(qPrintable(document.file)) << document.file << document.title;
}

// Checks the way to the document first and then its contents. PDFs are judged by two outside
// tools, and workbooks by the JSON that a script prints about them.
void TestHelpDocuments::commandOpensItsDocument()
{
    QFETCH(QString, file);
    QFETCH(QString, title);

    const QList<QUrl> opened = open(file);
    // Opening must succeed without a word. For the sign-in manual, open() has already dropped what
    // the window said about its connection, so what is left comes from the click.
    QCOMPARE(m_env->messages, QStringList());
    const QString path = QDir {programFolder()}.filePath(u"help/"_s + file);
    QCOMPARE(opened, QList<QUrl> {QUrl::fromLocalFile(path)});

    const QFileInfo info {path};
    // The recorded URL proves nothing about the disk, as the callback merely notes it. The file
    // itself has to be looked for here.
    QVERIFY2(info.isFile(), qPrintable(path));
    QVERIFY2(info.size() > 0, qPrintable(path));

    if (file.endsWith(u".pdf"_s)) {
        // Thai is compared through the metadata title only: text extraction garbles some vowels.
        const QMap<QString, QString> fields = pdfFields(path);
        // A missing Pages entry gives an empty string, which toInt() turns into 0, so an
        // unreadable PDF fails here as well.
        QVERIFY2(fields.value(u"Pages"_s).toInt() >= 1, qPrintable(fields.value(u"Pages"_s)));
        QCOMPARE(fields.value(u"Title"_s), title);
        // Every font is embedded: the Thai text reads the same on a computer without the fonts.
        const QStringList fonts = QString::fromUtf8(run(u"pdffonts"_s, {path})).split(u'\n', Qt::SkipEmptyParts);
        // The listing starts with a line of column names and a line of dashes. More than two lines
        // means that at least one font is listed, without which the loop below would check
        // nothing.
        QVERIFY(fonts.size() > 2);
        // Finds where the "emb" column begins in the fixed-width listing. The search hits the
        // blank in front, hence the 1: a hit at 54 gives 55. When nothing is found, -1 + 1 is 0
        // and the next check fails.
        const qsizetype emb = fonts.at(0).indexOf(u" emb "_s) + 1;
        QVERIFY(emb > 0);
        for (qsizetype i = 2; i < fonts.size(); ++i)
            QVERIFY2(fonts.at(i).mid(emb, 3) == u"yes"_s, qPrintable(fonts.at(i)));
        return;
    }

    const QByteArray json
        = run(u"/usr/bin/python3"_s, {QStringLiteral(OCUMARA_SOURCE_DIR) + u"/tests/support/describe_form.py"_s, path});
    const QJsonObject form = QJsonDocument::fromJson(json).object();
    // Output that is not JSON parses to a null document and so to an empty object. The raw output
    // is shown, since it is the best hint at what went wrong.
    QVERIFY2(!form.isEmpty(), json.constData());
    QCOMPARE(form[u"title"_s].toString(), title);
    QCOMPARE(form[u"sheets"_s].toArray().size(), 2);
    QCOMPARE(form[u"orientation"_s].toString(), u"landscape"_s);
    QCOMPARE(form[u"paper_size"_s].toInt(), 9); // A4

    // The table holds two workbooks, so whatever is not the school form is the PCU form. A third
    // workbook would need its own case here.
    const DataSets::DataSetId id
        = file == u"Eye_Examination_for_school.xlsx"_s ? DataSets::DataSetId::School : DataSets::DataSetId::Pcu;
    const QStringList captions = formCaptions(DataSets::definition(id, Backend::Hosxp));

    // The heading cells, the header row (repeated on every printed page) and 40 numbered rows.
    const QJsonArray rows = form[u"rows"_s].toArray();
    // Gathers the cells of the rows above the header row in one flat list, so a heading may stand
    // in whichever of these rows and columns the form puts it.
    QStringList headingCells;
    int captionRow = -1;
    for (int r = 0; r < rows.size(); ++r) {
        QStringList cells;
        for (const QJsonValue &value : rows[r].toArray())
            cells << value.toString();
        // Rows can be padded with empty cells up to the sheet's width. "a", "b", "", "" is cut to
        // "a", "b" so that it can equal the shorter list of captions.
        while (!cells.isEmpty() && cells.last().isEmpty())
            cells.removeLast();
        // The whole row must match in number, order and wording. A single changed caption means
        // that no header row is found, and captionRow stays -1.
        if (cells == captions) {
            captionRow = r;
            break;
        }
        headingCells << cells;
    }
    QVERIFY2(captionRow >= 0, json.constData());
    for (const QString &heading : {u"หน่วยบริการ"_s, u"โรงเรียน"_s, u"ชั้น"_s, u"ห้อง"_s, u"วันที่ตรวจ"_s, u"ผู้ตรวจ"_s})
        QVERIFY2(headingCells.contains(heading), qPrintable(heading));
    // captionRow counts from 0 and the sheet from 1: index 5 is sheet row 6, so the repeated rows
    // read "$6:$6".
    QCOMPARE(form[u"print_title_rows"_s].toString(), u"$%1:$%1"_s.arg(captionRow + 1));
    for (int n = 1; n <= 40; ++n) {
        const QJsonArray row = rows.at(captionRow + n).toArray();
        // Compared as numbers so that "1" and "1.0" are both row 1. A missing row gives an empty
        // text, which converts to 0 and fails.
        QCOMPARE(row.at(0).toString().toDouble(), double(n));
        for (int c = 1; c < captions.size(); ++c)
            QCOMPARE(row.at(c).toString(), QString());
    }
    // With captionRow 5 that is 6 rows through the header, 40 numbered ones and 2 beneath them, 48
    // in all. Rows left over at the end of the sheet would be noticed here.
    QCOMPARE(rows.size(), captionRow + 1 + 40 + 2); // a line under the rows says where the VA texts are explained

    // cid checked for 13 digits; each VA column a drop-down of every VA text.
    const auto columnLetter = [](qsizetype c) { return QString {QChar(char16_t(u'A' + c))}; };
    // The row under the header, in the sheet's own counting: captionRow 5 is sheet row 6, so the
    // entries run from 7 to 46, which is 40 rows.
    const QString first = QString::number(captionRow + 2);
    const QString last = QString::number(captionRow + 41);
    QStringList validated;
    for (const QJsonValue &value : form[u"validations"_s].toArray()) {
        const QJsonObject validation = value.toObject();
        const QString ranges = validation[u"ranges"_s].toString();
        const qsizetype column = ranges.at(0).unicode() - u'A';
        // The column comes from the first letter, and the whole range is then rebuilt from it, for
        // example "B7:B46". A range that is too short, spans two columns or has a two-letter
        // column does not match.
        QCOMPARE(ranges, u"%1%2:%1%3"_s.arg(columnLetter(column), first, last));
        const QString caption = captions.value(column);
        if (caption == u"เลขบัตรตัวประชาชน"_s) {
            QCOMPARE(validation[u"type"_s].toString(), u"custom"_s);
            const QString cell = columnLetter(column) + first;
            // The formula names the first cell of the range, such as LEN(B7)=13. Spreadsheet
            // programs shift such a relative reference row by row, so it holds for the cells below
            // too.
            QVERIFY2(validation[u"formula"_s].toString().contains(u"LEN(%1)=13"_s.arg(cell)),
                qPrintable(validation[u"formula"_s].toString()));
        } else {
            QCOMPARE(validation[u"type"_s].toString(), u"list"_s);
            // A list written straight into the formula is one quoted text with commas between the
            // choices. A VA text can therefore hold no comma, and the order in VaTexts is the
            // order in the drop-down.
            QCOMPARE(validation[u"formula"_s].toString(), u"\""_s + VaTexts.join(u',') + u"\""_s);
        }
        validated << caption;
    }
    const QStringList vaCaptions = id == DataSets::DataSetId::School
        ? QStringList {u"ขวา VA (ตาเปล่า)"_s, u"ขวา VA (ใส่แว่นเดิม)"_s, u"ซ้าย VA (ตาเปล่า)"_s, u"ซ้าย VA (ใส่แว่นเดิม)"_s}
        : QStringList {u"ตาเปล่า (ขวา)"_s, u"PH (ขวา)"_s, u"ตาเปล่า (ซ้าย)"_s, u"PH (ซ้าย)"_s};
    // The order counts: the card number first, then the right eye's columns and the left eye's. A
    // column without its check, or an extra one, changes the list.
    QCOMPARE(validated, QStringList {u"เลขบัตรตัวประชาชน"_s} + vaCaptions);

    // The second sheet explains every VA text of the drop-down.
    QStringList legend;
    for (const QJsonValue &value : form[u"legend"_s].toArray())
        legend << value.toString();
    for (const QString &va : VaTexts)
        QVERIFY2(legend.contains(va), qPrintable(va));
}

void TestHelpDocuments::dataDictionaryListsTheFileFields_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<int>("dataSet");
    // The data set travels as an int and is turned back into a DataSetId in the test.
    QTest::newRow("Data_Dictionary_Screen_VA")
        << u"Data_Dictionary_Screen_VA.md"_s << int(DataSets::DataSetId::ScreenEye);
    QTest::newRow("Data_Dictionary_va") << u"Data_Dictionary_va.md"_s << int(DataSets::DataSetId::ScreenVa);
    QTest::newRow("Data_Dictionary_student_For_Textfile")
        << u"Data_Dictionary_student_For_Textfile.md"_s << int(DataSets::DataSetId::Pcu);
}

void TestHelpDocuments::dataDictionaryListsTheFileFields()
{
    QFETCH(QString, source);
    QFETCH(int, dataSet);

    // The Markdown source is read, not the PDF made from it, because names taken from a PDF's text
    // would depend on how the text is extracted.
    QFile file {QStringLiteral(OCUMARA_SOURCE_DIR) + u"/resources/help/src/"_s + source};
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
    const QStringList names = dictionaryFields(QString::fromUtf8(file.readAll()));

    // One dictionary serves both back ends: their files have the same header.
    for (const Backend backend : {Backend::Hosxp, Backend::Jhcis}) {
        const DataSets::DataSetDefinition definition = DataSets::definition(DataSets::DataSetId(dataSet), backend);
        // front() below must not be called on an empty list, so a data set without a text export
        // stops the test here.
        QVERIFY(!definition.textExports.isEmpty());
        QStringList header;
        for (const DataSets::Field &field : definition.textExports.front().fields)
            header << field.header;
        // Names and order must both agree, since a reader of the text file finds a field by its
        // position as well as by its header.
        QCOMPARE(names, header);
    }
}

void TestHelpDocuments::missingDocumentIsNamedNotOpened_data()
{
    // The same rows serve both tests, so a new document is also tried as a missing one.
    commandOpensItsDocument_data();
}

void TestHelpDocuments::missingDocumentIsNamedNotOpened()
{
    QFETCH(QString, file);

    // A program folder whose help/ holds only the query-text files.
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QVERIFY(QDir {folder.path()}.mkpath(u"help"_s));
    for (const QString &name : QDir {programFolder() + u"/help"_s}.entryList({u"*.txt"_s}, QDir::Files))
        QVERIFY(QFile::copy(programFolder() + u"/help/"_s + name, folder.filePath(u"help/"_s + name)));
    // Replaces the folder that init() set, before open() builds its window. cleanup() resets it
    // after the temporary folder is gone.
    ProgramFiles::setFolder(folder.path());

    const QList<QUrl> opened = open(file);
    QCOMPARE(opened, QList<QUrl>());
    const QString path = QDir::toNativeSeparators(folder.filePath(u"help/"_s + file));
    // The message has one word for forms and another for guides, chosen here by the file's ending
    // just as the expected text needs it.
    const QString what = file.endsWith(u".xlsx"_s) ? u"ไฟล์แบบฟอร์ม"_s : u"ไฟล์คู่มือ"_s;
    QCOMPARE(takeMessages(), QStringList {u"ไม่พบ%1 %2\nไฟล์นี้ควรติดตั้งมากับโปรแกรม กรุณาติดตั้งโปรแกรมใหม่"_s.arg(what, path)});
}

void TestHelpDocuments::everyDocumentHasACommand()
{
    // The query-text files are shown by the data-set windows' own command.
    QSet<QString> queryTexts;
    for (const DataSets::DataSetDefinition &definition : DataSets::allDataSets()) {
        if (!definition.queryTextFile.isEmpty())
            queryTexts.insert(QFileInfo {definition.queryTextFile}.fileName());
    }
    QSet<QString> opened;
    for (const Document &document : documents())
        opened.insert(document.file);

    const QStringList present = QDir {programFolder() + u"/help"_s}.entryList(QDir::Files);
    // Without this an empty or missing help/ would pass, because the loop below would have nothing
    // to look at.
    QVERIFY(!present.isEmpty());
    for (const QString &name : present) {
        // These files are no documents of the HELP tab. They are recognised by the names in the
        // data-set definitions, so a stray text file in help/ is still reported.
        if (queryTexts.contains(name))
            continue;
        QVERIFY2(opened.contains(name), qPrintable(u"help/%1 is opened by no command"_s.arg(name)));
        // And the command really opens it.
        const QList<QUrl> urls = open(name);
        QCOMPARE(urls, QList<QUrl> {QUrl::fromLocalFile(QDir {programFolder()}.filePath(u"help/"_s + name))});
    }
}

void TestHelpDocuments::documentTheDesktopCannotOpenIsOfferedAsACopy_data()
{
    QTest::addColumn<QString>("file");
    // One word steers the whole row: what the replaced opener answers, what the replaced file
    // dialog returns, and which outcome is expected.
    QTest::addColumn<QString>("choice");
    QTest::newRow("guide, declined") << u"manual_confirm.pdf"_s << u"declined"_s;
    QTest::newRow("guide, saved, folder shown") << u"manual_confirm.pdf"_s << u"folder shown"_s;
    QTest::newRow("form, saved, folder not shown") << u"Eye_Examination_for_pcu.xlsx"_s << u"folder not shown"_s;
    QTest::newRow("guide, into a folder that is not there") << u"manual_confirm.pdf"_s << u"missing folder"_s;
}

// No PDF viewer or spreadsheet program on the PC: after the message, the document is offered as a
// copy to take to a PC that has one, and the folder it went to is shown.
void TestHelpDocuments::documentTheDesktopCannotOpenIsOfferedAsACopy()
{
    QFETCH(QString, file);
    QFETCH(QString, choice);
    QTemporaryDir usb;
    QVERIFY(usb.isValid());
    const QString original = QDir {programFolder()}.filePath(u"help/"_s + file);
    // "gone" is not created, so the copy cannot be written there. The other rows save straight
    // into the temporary folder.
    const QString target = choice == u"missing folder"_s ? usb.filePath(u"gone/"_s + file) : usb.filePath(file);

    ProgramDefaults defaults;
    TMainForm form {defaults};
    QList<QUrl> opened;
    form.openUrl = [&](const QUrl &url) {
        opened << url;
        // The document itself is a file, so the answer for it is false in every row, as on a PC
        // without a viewer. The folder is accepted only in the row that expects it to be shown.
        return choice == u"folder shown"_s && QFileInfo {url.toLocalFile()}.isDir();
    };
    QString suggested;
    form.chooseFile = [&](const FileRequest &request) {
        suggested = request.start;
        // An empty name is what a file dialog returns when the user cancels it.
        return choice == u"declined"_s ? QString() : target;
    };
    QAction *action = helpAction(form, u"help/"_s + file);
    QVERIFY(action);
    action->trigger();

    // A new user's dialog opens in the user's own files, with the document's name.
    QCOMPARE(suggested, QDir {Platform::userFilesFolder()}.filePath(file));
    const QStringList messages = takeMessages();
    QVERIFY(!messages.isEmpty());
    QVERIFY2(messages.front().contains(QDir::toNativeSeparators(original)), qPrintable(messages.front()));
    QVERIFY2(messages.front().contains(u"สำเนา"_s), qPrintable(messages.front()));
    if (choice == u"declined"_s || choice == u"missing folder"_s) {
        QCOMPARE(opened, QList<QUrl> {QUrl::fromLocalFile(original)});
        // Hidden files and folders are listed too, so a half-written copy or a newly made "gone"
        // folder would be found.
        QCOMPARE(
            QDir {usb.path()}.entryList(QDir::Files | QDir::Hidden | QDir::Dirs | QDir::NoDotAndDotDot), QStringList());
        QCOMPARE(UserSettings::lastSaveFolder(), QString());
        // Declining leaves the one message about the document that would not open. A copy that
        // fails adds a second one.
        QCOMPARE(messages.size(), choice == u"declined"_s ? 1 : 2);
        return;
    }
    QCOMPARE(readFile(target), readFile(original));
    QCOMPARE(UserSettings::lastSaveFolder(), usb.path());
    // The order is part of the check: the document is tried first, and the folder follows once the
    // copy is there.
    QCOMPARE(opened, (QList<QUrl> {QUrl::fromLocalFile(original), QUrl::fromLocalFile(usb.path())}));
    // A folder window that opened already shows where the copy went. When it did not, a closing
    // message has to name the place.
    if (choice == u"folder shown"_s)
        QCOMPARE(messages.size(), 1);
    else
        QCOMPARE(messages.back(), u"บันทึกสำเนาไว้ที่ %1 แล้ว"_s.arg(QDir::toNativeSeparators(target)));
}

// Supplies main() with an application object. The .moc file is included after it because the class
// with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(TestHelpDocuments)
#include "test_helpdocuments.moc"
