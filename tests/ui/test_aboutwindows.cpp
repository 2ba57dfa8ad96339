// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/programmerform.h"
#include "tools/requestteamviewerfrm.h"
#include "tools/updateversionfrm.h"

#include "widgets/showformonce.h"

#include "core/config/programdefaults.h"
#include "core/config/programfiles.h"
#include "core/text/tis620.h"
#include "tests/support/filetesting.h"
#include "tests/support/gridtesting.h"
#include "tests/support/testmodule.h"
#include "tests/support/windowtest.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Exercises the about window, the remote support window and the update window as a user would,
// through tab changes, clicks and keys. init() gives each test a database module and a temporary
// program folder holding a defaults file, and the windows take their texts and the change log from
// that folder. The tests therefore write or remove files first and then switch to the change log
// page, since selecting that page is what reads the file. Messages are collected by the module's
// environment and compared instead of being shown.
const QString ChangeLog = u"เวอร์ชั่น 2.60.1.21\n- แก้ไขการส่งออกข้อมูล\n- เพิ่มหน้าต่าง SQL"_s;

QByteArray utf16(const QString &text, bool bigEndian)
{
    // The mark has to match the byte order of what follows. The first letter of ChangeLog, U+0E40,
    // is written as 0E 40 in big-endian order and as 40 0E in little-endian order.
    QByteArray bytes = bigEndian ? QByteArray("\xFE\xFF") : QByteArray("\xFF\xFE");
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (bigEndian)
            bytes.append(char(u >> 8)).append(char(u & 0xFF));
        else
            bytes.append(char(u & 0xFF)).append(char(u >> 8));
    }
    return bytes;
}

QTabWidget *pages(const QWidget *window)
{
    return window->findChild<QTabWidget *>(u"pg"_s);
}

QPlainTextEdit *memo(const QWidget *window)
{
    return window->findChild<QPlainTextEdit *>(u"Memo1"_s);
}

} // namespace

class TestAboutWindows : public WindowTest
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void layoutAndTexts();
    void changeLogEncodings_data();
    void changeLogEncodings();
    void editsAreDropped();
    void missingChangeLog();
    void onceAndFirstPageAgain();
    void shippedChangeLog();
    void remoteSupport_data();
    void remoteSupport();
    void escapeClosesTheToolWindows();

private:
    // Replaced for each test, so a change log written by one test cannot be read by the next.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestAboutWindows::init()
{
    startModule();
    m_dir = std::make_unique<QTemporaryDir>();
    ProgramFiles::setFolder(m_dir->path());
    // The defaults name the texts that layoutAndTexts() looks for. The first value is quoted
    // because it contains a comma, and the label must show it whole and without the quotes.
    writeFile(m_dir->filePath(ProgramDefaults::fileName()),
        u"[About]\nTeam=\"ทีมงาน, รุ่นแรก\"\nThanks=ขอบคุณทุกหน่วยบริการ\nDedication=มอบแด่ผู้ดูแลสุขภาพตา\n"
        "Testers=ทีมทดสอบ\n[Support]\nRemoteSupportDownload=https://support.example.org/download/TeamViewerQS_th-quk.exe\n"_s
            .toUtf8());
}

void TestAboutWindows::cleanup()
{
    // The module is finished while its folder still exists; after that the program folder is unset
    // and the directory deleted.
    finishModule();
    ProgramFiles::setFolder({});
    m_dir.reset();
}

void TestAboutWindows::layoutAndTexts()
{
    auto *about = m_windows.open<TProgrammerForm>();
    QCOMPARE(about->windowTitle(), u"ProgrammerForm"_s);
    QCOMPARE(about->windowType(), Qt::Tool);
    auto *header = about->findChild<QLabel *>(u"header"_s);
    QCOMPARE(header->text(), u"About "_s);
    QVERIFY(header->alignment() & Qt::AlignRight);
    QTabWidget *tabs = pages(about);
    QCOMPARE(tabs->count(), 3);
    QCOMPARE(tabs->tabText(0), u"ผู้พัฒนาโปรแกรม"_s);
    QCOMPARE(tabs->tabText(1), u"ChangeLog (มีอะไรใหม่)"_s);
    QCOMPARE(tabs->tabText(2), u"tester"_s);
    QCOMPARE(tabs->currentIndex(), 0);
    QCOMPARE(about->findChild<QLabel *>(u"lblTeam"_s)->text(), u"ทีมงาน, รุ่นแรก"_s);
    QCOMPARE(about->findChild<QLabel *>(u"lblThanks"_s)->text(), u"ขอบคุณทุกหน่วยบริการ"_s);
    QCOMPARE(about->findChild<QLabel *>(u"lblDedication"_s)->text(), u"มอบแด่ผู้ดูแลสุขภาพตา"_s);
    QCOMPARE(about->findChild<QLabel *>(u"lblTesters"_s)->text(), u"ทีมทดสอบ"_s);
    QStringList captions;
    for (const QLabel *label : about->findChildren<QLabel *>())
        captions << label->text();
    QVERIFY(captions.contains(u"แจกฟรี ! ห้ามจำหน่าย"_s));
    QVERIFY(captions.contains(u"ขอขอบคุณ"_s));
    QCOMPARE(memo(about)->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    // The box accepts typing, although editsAreDropped() shows that nothing typed is kept.
    QVERIFY(!memo(about)->isReadOnly());
    click(about, u"btnClose"_s);
    QVERIFY(!about->isVisible());
}

// The same text in four encodings. The first three are recognised by their byte order mark, and
// bytes without one are read as code page 874, so each row must end as the same ChangeLog.
void TestAboutWindows::changeLogEncodings_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("UTF-8 with BOM") << QByteArray("\xEF\xBB\xBF") + ChangeLog.toUtf8();
    QTest::newRow("UTF-16 LE") << utf16(ChangeLog, false);
    QTest::newRow("UTF-16 BE") << utf16(ChangeLog, true);
    QTest::newRow("no BOM: code page 874") << Text::toCp874(ChangeLog);
}

void TestAboutWindows::changeLogEncodings()
{
    QFETCH(QByteArray, bytes);
    writeFile(TProgrammerForm::changeLogPath(), bytes);
    auto *about = m_windows.open<TProgrammerForm>();
    pages(about)->setCurrentIndex(1);
    QCOMPARE(memo(about)->toPlainText(), ChangeLog);
    QCOMPARE(m_env->messages, QStringList());
}

// Leaving the page and coming back reads the file again, which replaces the typed text. The last
// comparison shows that the edit did not reach the disk either.
void TestAboutWindows::editsAreDropped()
{
    writeFile(TProgrammerForm::changeLogPath(), "\xEF\xBB\xBF" + ChangeLog.toUtf8());
    auto *about = m_windows.open<TProgrammerForm>();
    pages(about)->setCurrentIndex(1);
    memo(about)->setPlainText(u"แก้ไขแล้ว"_s);
    pages(about)->setCurrentIndex(2);
    pages(about)->setCurrentIndex(1);
    QCOMPARE(memo(about)->toPlainText(), ChangeLog);
    QCOMPARE(readFile(TProgrammerForm::changeLogPath()), "\xEF\xBB\xBF" + ChangeLog.toUtf8());
}

// The first visit loads the text, so that there is something to keep when the second visit fails.
// The switch to page 0 is needed because selecting the page that is already current changes
// nothing and would not read the file.
void TestAboutWindows::missingChangeLog()
{
    writeFile(TProgrammerForm::changeLogPath(), "\xEF\xBB\xBF" + ChangeLog.toUtf8());
    auto *about = m_windows.open<TProgrammerForm>();
    pages(about)->setCurrentIndex(1);
    QFile::remove(TProgrammerForm::changeLogPath());
    pages(about)->setCurrentIndex(0);
    pages(about)->setCurrentIndex(1);
    const QStringList messages = takeMessages();
    QCOMPARE(messages.size(), 1);
    const QString expected
        = u"Cannot open file \"%1\". "_s.arg(QDir::toNativeSeparators(TProgrammerForm::changeLogPath()));
    // The text after the prefix is the system's reason and differs between platforms, so only its
    // presence is checked.
    QVERIFY2(messages.first().startsWith(expected) && messages.first().size() > expected.size(),
        qPrintable(messages.first()));
    QCOMPARE(memo(about)->toPlainText(), ChangeLog); // the text is kept
    QVERIFY(about->isVisible());
}

// While the window is open, ShowFormOnce returns the same object with its page untouched. The
// window deletes itself some time after close(), hence the retrying wait on the guarded pointer,
// and the next call builds a new one that starts at page 0.
void TestAboutWindows::onceAndFirstPageAgain()
{
    TProgrammerForm *first = ShowFormOnce<TProgrammerForm>(nullptr);
    m_windows.add(first);
    pages(first)->setCurrentIndex(2);
    QCOMPARE(ShowFormOnce<TProgrammerForm>(nullptr), first);
    QPointer<TProgrammerForm> alive {first};
    first->close();
    QTRY_VERIFY(!alive);
    TProgrammerForm *again = ShowFormOnce<TProgrammerForm>(nullptr);
    m_windows.add(again);
    QCOMPARE(pages(again)->currentIndex(), 0);
}

void TestAboutWindows::shippedChangeLog()
{
    const QByteArray bytes = readFile(QStringLiteral(OCUMARA_SOURCE_DIR) + u"/resources/log.txt"_s);
    // Without this mark the window would take the UTF-8 bytes for code page 874 and show garbled
    // Thai.
    QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
    QVERIFY(QString::fromUtf8(bytes).contains(u"เวอร์ชั่น 2.60.1.21"_s));
}

// "opens" is what the replaced openUrl answers, and "opened" says whether it should be called at
// all. A bad address is refused before the call, while a desktop that fails is called once and
// then reported.
void TestAboutWindows::remoteSupport_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("opens");
    QTest::addColumn<bool>("opened");
    QTest::addColumn<QString>("message");
    const QString shipped = u"https://support.example.org/download/TeamViewerQS_th-quk.exe"_s;
    QTest::newRow("from the defaults") << QString() << true << true << QString();
    // A blank and not an empty text, because remoteSupport() takes an empty one to mean that the
    // address from the defaults stays. Trimmed, it becomes an empty URL.
    QTest::newRow("empty") << u" "_s << true << false << u"ยังไม่ได้ตั้งที่อยู่"_s;
    QTest::newRow("not web") << u"mailto:help@example.org"_s << true << false << u"ไม่ใช่ที่อยู่เว็บ"_s;
    QTest::newRow("desktop fails") << shipped << false << true << u"ไม่ได้"_s;
}

void TestAboutWindows::remoteSupport()
{
    QFETCH(QString, address);
    QFETCH(bool, opens);
    QFETCH(bool, opened);
    QFETCH(QString, message);
    auto *support = m_windows.open<TRequestTeamViewerFrm>();
    QCOMPARE(support->windowTitle(), u"RequestTeamViewerFrm"_s);
    QCOMPARE(support->findChild<QLabel *>(u"header"_s)->text(), u"Team Viewer Support"_s);
    if (!address.isEmpty())
        support->setDownloadAddress(QUrl {address.trimmed()});
    QList<QUrl> urls;
    // Stands in for the desktop, so no browser starts, and records what would have been opened.
    support->openUrl = [&](const QUrl &url) {
        urls << url;
        return opens;
    };
    click(support, u"btnStart"_s);
    QCOMPARE(urls.size(), opened ? 1 : 0);
    if (opened)
        QCOMPARE(urls.first().path(), u"/download/TeamViewerQS_th-quk.exe"_s);
    const QStringList messages = takeMessages();
    if (message.isEmpty()) {
        QCOMPARE(messages, QStringList());
    } else {
        QCOMPARE(messages.size(), 1);
        QVERIFY2(messages.first().contains(message), qPrintable(messages.first()));
    }
    QVERIFY(support->isVisible());
}

// Escape closes each tool window, as a secondary window of the desktop.
void TestAboutWindows::escapeClosesTheToolWindows()
{
    // All three windows are open before the loop begins, so each has to be activated before it
    // gets the key.
    for (QWidget *window : std::initializer_list<QWidget *> {m_windows.open<TProgrammerForm>(),
             m_windows.open<TRequestTeamViewerFrm>(), m_windows.open<TUpdateVersionFrm>()}) {
        QVERIFY(QTest::qWaitForWindowExposed(window));
        window->activateWindow();
        QTRY_VERIFY(window->isActiveWindow());
        const QPointer<QWidget> guard {window};
        // The key goes to the focused child when there is one, as real typing would; the window
        // itself gets it otherwise.
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : window, Qt::Key_Escape);
        // A closed window may be hidden or already deleted, and either counts.
        QTRY_VERIFY(guard.isNull() || !guard->isVisible());
    }
}

QTEST_MAIN(TestAboutWindows)
#include "test_aboutwindows.moc"
