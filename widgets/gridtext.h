// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/db/resultset.h"

#include <QByteArrayView>
#include <QString>
#include <QStringView>

/// The most characters a grid cell shows of its value. A grid lays out what it shows on every
/// paint, so a cell of millions of characters would freeze the window (and at a few hundred million
/// overrun the text layout); a column is never wider than a few hundred of them anyway.
inline constexpr qsizetype GridTextLimit = 2000;

/// What a grid cell shows of a text: on one line (each line break becomes a blank), and at most
/// GridTextLimit characters, cut at a character boundary and ended with "…" when the text is longer.
/// Editors, viewers, tooltips, exports and saved files take the whole value, never this.
QString gridText(QStringView text);

/// The start of a cell's text, decoded from its bytes: enough of it that gridText() gives the same
/// as for the whole text (a masked value may be built on it first). Only that much is decoded.
QString gridTextHead(QByteArrayView bytes, Db::TextEncoding encoding);

/// gridText() of a cell's bytes, decoding no more of them than is shown.
QString gridText(QByteArrayView bytes, Db::TextEncoding encoding);
