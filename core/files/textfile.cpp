// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/files/textfile.h"

#include "core/error.h"
#include "core/text/tis620.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

using namespace Qt::StringLiterals;

namespace Files {

namespace {

// Joins the bytes by shifting, so the result does not depend on the machine's own byte order.
QString fromUtf16(QByteArrayView bytes, bool bigEndian)
{
    QString text;
    text.reserve(bytes.size() / 2);
    // A trailing odd byte cannot be a character and is left out.
    for (qsizetype i = 0; i + 1 < bytes.size(); i += 2) {
        // Widened through unsigned char because plain char may be signed: 0x81 would become 0xFF81
        // and overwrite the other half of the unit.
        const auto first = char16_t(static_cast<unsigned char>(bytes[i]));
        const auto second = char16_t(static_cast<unsigned char>(bytes[i + 1]));
        // Bytes 01 0E give U+0E01 in little-endian order and U+010E in big-endian.
        text.append(QChar(bigEndian ? char16_t(first << 8 | second) : char16_t(second << 8 | first)));
    }
    return text;
}

} // namespace

QString readTextFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw AppError(QCoreApplication::translate("TextFile", "Cannot open file \"%1\". %2")
                           .arg(QDir::toNativeSeparators(path), file.errorString()));
    const QByteArray bytes = file.readAll();
    // readAll() returns whatever it got, so only error() tells a failed read from an empty or
    // shorter file.
    if (file.error() != QFileDevice::NoError)
        throw AppError(QCoreApplication::translate("TextFile", "Cannot read file \"%1\". %2")
                           .arg(QDir::toNativeSeparators(path), file.errorString()));

    const QByteArrayView view(bytes);
    // The three marks differ in their first byte, so the order of these tests does not matter.
    if (view.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(view.sliced(3));
    if (view.startsWith("\xFF\xFE"))
        return fromUtf16(view.sliced(2), false);
    if (view.startsWith("\xFE\xFF"))
        return fromUtf16(view.sliced(2), true);
    // UTF-8 saved without a mark lands here too; the content is never examined to guess an
    // encoding.
    return Text::fromTis620(view);
}

} // namespace Files
