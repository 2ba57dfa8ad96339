// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/db/resultset.h"

#include <QString>

#include <optional>

class QXmlStreamAttributes;
class QXmlStreamReader;

namespace Console::ResultFiles {

/// The root element of an XML result file.
inline const QString XmlRoot = QStringLiteral("ocumara-result");

/// Cell text that an XML file carries as it is: no control characters but tab and line feed, no
/// carriage return (readers turn it into a line feed), no unpaired surrogate or non-character.
bool fitsXml(QStringView text);

/// What comes before the root element. Result files have no document type declaration: it is
/// where entities would be declared, and a file with an external one lets the general reader pass
/// references it cannot resolve.
enum class Prolog { Root, DocumentType, NoRoot };

/// Reads up to the root element's start.
Prolog readToRoot(QXmlStreamReader &xml);

/// A <field> element's description; nullopt for an unknown type or a name-base64 that is not
/// base64 of UTF-8, with what was wrong in why.
std::optional<Db::Column> fieldOf(const QXmlStreamAttributes &a, QString &why);

} // namespace Console::ResultFiles
