// SPDX-License-Identifier: GPL-3.0-or-later
// The Thai translations: every text the program shows to its users in English has one, in the
// .ts files the build makes its .qm files from, and those load and answer in Thai.
#include "core/config/programfiles.h"
#include "core/config/translations.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

using namespace Qt::StringLiterals;

namespace {

struct Message
{
    QString context;
    QString source;
    QString translation;
    bool finished = false;
};

QList<Message> readTs(const QString &path)
{
    QList<Message> messages;
    QFile file {path};
    if (!file.open(QIODevice::ReadOnly))
        return messages;
    QXmlStreamReader xml {&file};
    QString context;
    Message message;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == u"name"_s) {
            context = xml.readElementText();
        } else if (xml.name() == u"message"_s) {
            message = Message {.context = context};
        } else if (xml.name() == u"source"_s) {
            message.source = xml.readElementText();
        } else if (xml.name() == u"translation"_s) {
            const QString type = xml.attributes().value(u"type"_s).toString();
            message.finished = type.isEmpty();
            message.translation = xml.readElementText();
            messages << message;
        }
    }
    return xml.hasError() ? QList<Message> {} : messages;
}

QString tsPath(const QString &name)
{
    return QStringLiteral(OCUMARA_SOURCE_DIR "/translations/") + name + u".ts"_s;
}

QSet<QString> placeholders(const QString &text)
{
    QSet<QString> found;
    static const QRegularExpression marker {u"%\\d+"_s};
    for (const QRegularExpressionMatch &match : marker.globalMatch(text))
        found << match.captured();
    return found;
}

bool hasThai(const QString &text)
{
    return std::any_of(
        text.cbegin(), text.cend(), [](QChar c) { return c.unicode() >= 0x0E00 && c.unicode() <= 0x0E7F; });
}

// The texts the system defines in English, shown word for word whatever the language.
const QSet<QString> OwnWords {u" Save to "_s, u"Invalid user"_s, u"Invalid password"_s, u"Connect Error !!!"_s,
    u"Success"_s, u"'%1' is not a valid date and time"_s, u"Cannot perform this operation on a closed dataset"_s,
    u"Field '%1' not found"_s, u"Unable to write to %1"_s};

// The calls through which a text reaches the user: errors raised, messages shown, the status
// line of the SQL console.
const QRegularExpression MessageCall {
    u"(AppError\\s*[({]|DbError\\s*\\(|Messages::(show|inform)\\s*\\(|refuse\\([^,]*,|damaged\\(|"
    "writeFailedMessage\\([^,]*,|emit failed\\(|lblStatus->setText\\()\\s*(?:[^;\"]*\\?\\s*)?u\"((?:[^\"\\\\]|\\\\.)*)\"_s"_s};

} // namespace

class TestTranslations final : public QObject
{
    Q_OBJECT

private slots:
    void everyMessageIsTranslated_data();
    void everyMessageIsTranslated();
    void messagesRaisedAreTranslatable_data();
    void messagesRaisedAreTranslatable();
    void sourcesHaveNoUntranslatedText();
    void translationsLoad_data();
    void translationsLoad();
};

void TestTranslations::everyMessageIsTranslated_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("program") << u"ocumara_th"_s;
    QTest::newRow("qt") << u"qt_th"_s;
}

// A finished Thai text for every message, with the same places for values and the same
// keyboard accelerator.
void TestTranslations::everyMessageIsTranslated()
{
    QFETCH(QString, file);
    const QList<Message> messages = readTs(tsPath(file));
    QVERIFY2(messages.size() > 10, qPrintable(tsPath(file)));
    for (const Message &m : messages) {
        const QString where = m.context + u": "_s + m.source;
        QVERIFY2(m.finished && !m.translation.isEmpty(), qPrintable(where));
        QCOMPARE(placeholders(m.translation), placeholders(m.source));
        // A text with words in it reads in Thai (sizes, shortcuts and figures stay as they are).
        static const QRegularExpression words {u"[a-z]{3}"_s};
        if (words.match(m.source).hasMatch() && !m.source.startsWith(u"Alt+"_s))
            QVERIFY2(hasThai(m.translation), qPrintable(where));
        QCOMPARE(m.translation.contains(u'&'), m.source.contains(u'&'));
    }
}

void TestTranslations::messagesRaisedAreTranslatable_data()
{
    QTest::addColumn<QString>("folder");
    for (const char *folder :
        {"core", "datasets", "widgets", "examination", "tools", "app", "signin", "reports", "cli"})
        QTest::newRow(folder) << QString::fromLatin1(folder);
}

// Every error and message a source raises goes through the translation, unless it is Thai already
// or one of the system's own English texts.
void TestTranslations::messagesRaisedAreTranslatable()
{
    QFETCH(QString, folder);
    QDirIterator files {QStringLiteral(OCUMARA_SOURCE_DIR "/") + folder, {u"*.cpp"_s, u"*.h"_s}, QDir::Files,
        QDirIterator::Subdirectories};
    QStringList untranslated;
    int calls = 0;
    while (files.hasNext()) {
        const QString path = files.next();
        if (path.endsWith(u"/helpshots.cpp"_s)) // a developer's tool, not part of the program
            continue;
        QFile file {path};
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        for (const QRegularExpressionMatch &match : MessageCall.globalMatch(text)) {
            ++calls;
            const QString literal = match.captured(3);
            if (!hasThai(literal) && !OwnWords.contains(literal))
                untranslated << QDir(QStringLiteral(OCUMARA_SOURCE_DIR)).relativeFilePath(path) + u": "_s + literal;
        }
    }
    QVERIFY2(untranslated.isEmpty(), qPrintable(untranslated.join(u'\n')));
    Q_UNUSED(calls);
}

// What lupdate finds in the sources is all in the program's .ts, translated.
void TestTranslations::sourcesHaveNoUntranslatedText()
{
#ifndef OCUMARA_LUPDATE
    QSKIP("Qt's lupdate runs on the build host only; the host build checks the sources");
#else
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString found = dir.filePath(u"found.ts"_s);
    QProcess lupdate;
    lupdate.setWorkingDirectory(QStringLiteral(OCUMARA_SOURCE_DIR));
    lupdate.start(QStringLiteral(OCUMARA_LUPDATE),
        {u"-silent"_s, u"-locations"_s, u"none"_s, u"-extensions"_s, u"cpp,h"_s, u"core"_s, u"datasets"_s, u"widgets"_s,
            u"examination"_s, u"tools"_s, u"app"_s, u"signin"_s, u"reports"_s, u"cli"_s, u"-ts"_s, found});
    QVERIFY(lupdate.waitForFinished(120000));
    QCOMPARE(lupdate.exitCode(), 0);
    const QList<Message> inSources = readTs(found);
    QVERIFY(!inSources.isEmpty());
    QSet<QString> translated;
    for (const Message &m : readTs(tsPath(u"ocumara_th"_s))) {
        if (m.finished && !m.translation.isEmpty())
            translated << m.context + u'\n' + m.source;
    }
    QStringList missing;
    for (const Message &m : inSources) {
        if (!translated.contains(m.context + u'\n' + m.source))
            missing << m.context + u": "_s + m.source;
    }
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(u'\n')));
#endif
}

void TestTranslations::translationsLoad_data()
{
    QTest::addColumn<QString>("context");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("thai");
    QTest::newRow("file error") << u"AtomicFile"_s << u"Cannot create file \"%1\": the folder \"%2\" does not exist."_s
                                << u"สร้างไฟล์ \"%1\" ไม่ได้: ไม่มีโฟลเดอร์ \"%2\""_s;
    QTest::newRow("save dialog") << u"QFileDialog"_s << u"Save As"_s << u"บันทึกเป็น"_s;
    QTest::newRow("folder dialog") << u"QFileDialog"_s << u"Find Directory"_s << u"เลือกโฟลเดอร์"_s;
    QTest::newRow("dialog button") << u"QPlatformTheme"_s << u"Cancel"_s << u"ยกเลิก"_s;
    QTest::newRow("print preview") << u"QPrintPreviewDialog"_s << u"Print Preview"_s << u"ตัวอย่างก่อนพิมพ์"_s;
    QTest::newRow("text box menu") << u"QLineEdit"_s << u"&Copy"_s << u"&คัดลอก"_s;
}

// The built files, from where the programs find them, answer in Thai once installed.
void TestTranslations::translationsLoad()
{
    QFETCH(QString, context);
    QFETCH(QString, source);
    QFETCH(QString, thai);
    ProgramFiles::setFolder(QStringLiteral(OCUMARA_BINARY_APP_DIR));
    const auto restore = qScopeGuard([] { ProgramFiles::setFolder({}); });
    static const bool installed = Translations::installThai();
    QVERIFY(installed);
    QCOMPARE(QCoreApplication::translate(context.toUtf8().constData(), source.toUtf8().constData()), thai);
}

QTEST_GUILESS_MAIN(TestTranslations)
#include "test_translations.moc"
