// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

namespace DataSets {

/// The text of a query file compiled into the program (":/sql/<backend>/<name>.sql"), without its
/// leading comment and with its fragments expanded (see expandFragments) from the "fragments" folder
/// beside it and the one the back ends share (":/sql/shared/fragments"). Throws AppError when there is
/// no such file or a fragment use is wrong.
QString loadSql(const QString &resource);

/// Expands the named fragments of a query text. A use is written {{name(column)}}, for instance
/// {{va_code(e.r01)}}, and is replaced by the text of the file <name>.sql of one of fragmentFolders
/// without its leading comment, in which every marker {{argument}} becomes the column. A fragment takes one
/// argument: its markers all carry the one name its leading comment gives. The marker is not SQL and
/// has no colon, so the text is expanded before its placeholders are filled and neither is taken for
/// the other; anything the fragment's text holds, placeholders included, is put in as it stands, and
/// its lines after the first are not indented again. The column must be a column reference (letters,
/// digits, '_' and '.'). Fragments do not use other fragments. An unknown fragment, a missing or bad
/// column, a fragment that is not one argument's text, a fragment that more than one of the folders
/// holds (each is kept in one place), or "{{" or "}}" outside a use throws AppError.
QString expandFragments(const QString &sql, const QStringList &fragmentFolders);

/// A placeholder value written without quotes: a whole number in the digits 0 to 9 alone (a JHCIS
/// visit number). fillSql refuses anything else, the empty text included.
struct UnquotedDigits
{
    QString digits;
};

/// Puts values into a query's named placeholders (":date_from", ":school", ...). A QDate is written
/// "yyyy-mm-dd" between double quotes, an invalid (cleared) one as "0000-00-00"; text is escaped by
/// escape and written between double quotes; UnquotedDigits are written as they are, after a check
/// that they are digits only (AppError otherwise). A placeholder without a value, or a value without a
/// placeholder, throws AppError.
QString fillSql(
    const QString &sql, const QMap<QString, QVariant> &values, const std::function<QString(const QString &)> &escape);

} // namespace DataSets

Q_DECLARE_METATYPE(DataSets::UnquotedDigits)
