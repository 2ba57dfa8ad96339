// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/backendtraits.h"

#include <QList>
#include <QString>
#include <QTest>

/// Picker keys that would change a statement if they reached it unescaped: every suite that hands
/// keys to a query takes its rows from here, so each one meets the same keys. None of them is a key
/// any list holds, so a query given one must find nothing.
struct InjectionKey
{
    const char *name;
    QString key;
};

inline QList<InjectionKey> injectionKeys()
{
    using namespace Qt::StringLiterals;
    return {
        {"double quote", u"x\" OR \"1\"=\"1"_s},
        // Under NO_BACKSLASH_ESCAPES the client's escaping leaves this one as it is.
        {"double quote, or true", u"0\" OR 1=1 OR \""_s},
        {"single quote", u"x' OR '1'='1"_s},
        // What the query service once turned into double quotes.
        {"carets", u"x^^ OR 1=1 OR ^^"_s},
        {"backslash, double quote", u"x\\\" OR 1=1 -- "_s},
        {"backslash, single quote", u"x\\' OR 1=1 -- "_s},
    };
}

/// Whether the connection's escaping changes key (it holds a quote or a backslash).
inline bool escapingChanges(const QString &key)
{
    return key.contains(u'"') || key.contains(u'\'') || key.contains(u'\\');
}

/// The columns backend and key, and a row "<backend> <key name>" for each back end and key.
inline void addInjectionKeyRows()
{
    QTest::addColumn<Backend>("backend");
    QTest::addColumn<QString>("key");
    for (const Backend backend : {Backend::Hosxp, Backend::Jhcis}) {
        const QByteArray name = backendTraits(backend).name.toLatin1();
        for (const InjectionKey &key : injectionKeys())
            QTest::addRow("%s %s", name.constData(), key.name) << backend << key.key;
    }
}
