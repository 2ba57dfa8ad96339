// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/datasets/sqltemplate.h"

#include "core/error.h"

#include <QCoreApplication>
#include <QDate>
#include <QFile>
#include <QRegularExpression>
#include <QSet>

#include <optional>

using namespace Qt::StringLiterals;

namespace DataSets {

namespace {

// A query or fragment file's text without its leading comment lines and the blanks around it;
// nothing when there is no such file.
std::optional<QString> sqlFileText(const QString &path)
{
    QFile file(path);
    // Any failure to open counts as no file. A file that opens but holds only comments gives an
    // empty text instead, so callers must test the optional and not the text.
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    // Stops at the first line of SQL, so later comments stay in the text. The "--" must start the
    // line: an indented comment ends the skipping and is kept.
    while (!lines.isEmpty() && (lines.front().startsWith(u"--"_s) || lines.front().trimmed().isEmpty()))
        lines.removeFirst();
    return lines.join(u'\n').trimmed();
}

// Replaces each {{...}} of text (fragment uses in a query, argument markers in a fragment) by what
// replace makes of its inside. A "{{" or "}}" outside such a pair throws AppError(stray).
QString replaceBraced(const QString &text, const std::function<QString(const QString &)> &replace, const QString &stray)
{
    // The inside may hold no brace, so a pair never reaches across another one; "{{}}" does match
    // and hands replace an empty text.
    static const QRegularExpression Braced(u"\\{\\{([^{}]*)\\}\\}"_s);
    QString result;
    qsizetype from = 0;
    // Copies the plain text since the last match. It sees from by reference, so from must move
    // past each match before the next call, or the replaced marker would be copied and taken for a
    // stray one.
    const auto copyUpTo = [&](qsizetype to) {
        const QStringView part = QStringView(text).mid(from, to - from);
        if (part.contains(u"{{"_s) || part.contains(u"}}"_s))
            throw AppError(stray);
        result += part;
    };
    // The matches are found in text, not in result, so whatever replace returns is never searched
    // for braces.
    for (auto it = Braced.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        copyUpTo(match.capturedStart());
        result += replace(match.captured(1));
        from = match.capturedEnd();
    }
    copyUpTo(text.size());
    return result;
}

} // namespace

QString loadSql(const QString &resource)
{
    const std::optional<QString> sql = sqlFileText(resource);
    if (!sql)
        throw AppError(
            QCoreApplication::translate("SqlTemplate", "The query %1 is missing from the program").arg(resource));
    // The slash is kept: ":/sql/a/b.sql" gives ":/sql/a/" and so ":/sql/a/fragments". A path
    // without a slash gives an empty folder.
    const QString folder = resource.left(resource.lastIndexOf(u'/') + 1);
    return expandFragments(*sql, {folder + u"fragments"_s, u":/sql/shared/fragments"_s});
}

QString expandFragments(const QString &sql, const QStringList &fragmentFolders)
{
    // The column part takes nearly anything, so that an empty or bad column gets its own message
    // below. The name has no slash or dot, as it becomes part of a file path. Blanks just inside
    // the braces are refused.
    static const QRegularExpression Use(u"^([a-z][a-z0-9_]*)\\((.*)\\)$"_s);
    static const QRegularExpression Column(u"^[A-Za-z0-9_.]+$"_s);
    static const QRegularExpression Argument(u"^[a-z][a-z0-9_]*$"_s);

    const auto expand = [&](const QString &use) {
        const QRegularExpressionMatch match = Use.match(use);
        if (!match.hasMatch())
            throw AppError(QCoreApplication::translate(
                "SqlTemplate", "The query holds {{%1}}, which is not a fragment use such as {{va_code(e.r01)}}")
                               .arg(use));
        const QString name = match.captured(1);
        const QString column = match.captured(2);
        if (column.isEmpty())
            throw AppError(
                QCoreApplication::translate("SqlTemplate", "The query fragment %1 is used without its column")
                    .arg(name));
        if (!Column.match(column).hasMatch())
            throw AppError(QCoreApplication::translate("SqlTemplate", "The query fragment %1 takes a column, not %2")
                               .arg(name, column));
        std::optional<QString> text;
        // Looks in every folder even after a find, since that is how a second copy is noticed; no
        // folder takes precedence.
        for (const QString &folder : fragmentFolders) {
            std::optional<QString> found = sqlFileText(folder + u'/' + name + u".sql"_s);
            if (found && text)
                throw AppError(
                    QCoreApplication::translate("SqlTemplate", "The query fragment %1 is kept in more than one place")
                        .arg(name));
            if (found)
                text = std::move(found);
        }
        if (!text)
            throw AppError(
                QCoreApplication::translate("SqlTemplate", "The query fragment %1 is missing from the program")
                    .arg(name));

        // Empty until the first marker is met, then the name that the later ones must repeat. With
        // the column e.r01, "{{c}} > 1 OR {{c}} < 0" becomes "e.r01 > 1 OR e.r01 < 0", while a
        // {{d}} after {{c}} throws.
        QString argument;
        const QString expanded = replaceBraced(
            *text,
            [&](const QString &marker) {
                if (!Argument.match(marker).hasMatch() || (!argument.isEmpty() && marker != argument))
                    throw AppError(QCoreApplication::translate(
                        "SqlTemplate", "The query fragment %1 holds {{%2}}, which is not its argument")
                                       .arg(name, marker));
                argument = marker;
                return column;
            },
            u"The query fragment %1 holds a {{ or }} that marks nothing"_s.arg(name));
        // Argument matches no empty name, so empty here means that no marker was met; an empty
        // fragment file ends here too.
        if (argument.isEmpty())
            throw AppError(
                QCoreApplication::translate("SqlTemplate", "The query fragment %1 never uses its argument").arg(name));
        return expanded;
    };
    return replaceBraced(sql, expand, u"The query holds a {{ or }} that marks no fragment"_s);
}

QString fillSql(
    const QString &sql, const QMap<QString, QVariant> &values, const std::function<QString(const QString &)> &escape)
{
    // Digits and capitals are no part of a name: ":30" and ":r01" are left alone. Quotes and
    // comments are not recognised, so a ":word" inside them needs a value as well.
    static const QRegularExpression Placeholder(u":([a-z_]+)\\b"_s);
    QString result;
    qsizetype from = 0;
    QSet<QString> used;
    // Searches sql and not result, so a value that itself holds ":school" is not filled in again.
    for (auto it = Placeholder.globalMatch(sql); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        const QString name = match.captured(1);
        if (!values.contains(name))
            throw AppError(QCoreApplication::translate("SqlTemplate", "The query has no value for :%1").arg(name));
        // A set, as one placeholder may stand in the query several times and is filled each time.
        used.insert(name);
        const QVariant value = values.value(name);
        QString text;
        // The type held decides, not the content: a QString of digits goes the other way and is
        // quoted.
        if (value.metaType() == QMetaType::fromType<UnquotedDigits>()) {
            // Written without quotes, so nothing but the ASCII digits may pass.
            static const QRegularExpression Digits(u"^[0-9]+$"_s);
            const QString digits = value.value<UnquotedDigits>().digits;
            if (!Digits.match(digits).hasMatch())
                throw AppError(QCoreApplication::translate(
                    "SqlTemplate", "The value for :%1 must be a number written in digits, not '%2'")
                                   .arg(name, digits));
            result += QStringView(sql).mid(from, match.capturedStart() - from);
            result += digits;
            from = match.capturedEnd();
            continue;
        }
        if (value.typeId() == QMetaType::QDate) {
            const QDate date = value.toDate();
            text = date.isValid() ? date.toString(u"yyyy-MM-dd"_s) : u"0000-00-00"_s;
        } else {
            // A null value becomes an empty text here, not SQL NULL.
            text = escape(value.toString());
        }
        result += QStringView(sql).mid(from, match.capturedStart() - from);
        // escape must leave no bare double quote, since one would end the literal. MySQL reads
        // these quotes as a string only without ANSI_QUOTES, which Connection::applySessionMode
        // takes out of the session's modes.
        result += u'"' + text + u'"';
        from = match.capturedEnd();
    }
    result += QStringView(sql).mid(from);
    // Runs after the whole query is filled, so a missing value is reported before an unused one;
    // of several unused values the first by name is reported.
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        if (!used.contains(it.key()))
            throw AppError(QCoreApplication::translate("SqlTemplate", "The query does not use :%1").arg(it.key()));
    }
    return result;
}

} // namespace DataSets
