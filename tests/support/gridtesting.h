// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractItemModel>
#include <QFile>
#include <QStringList>
#include <QTableView>

/// Small readers shared by the window tests.

inline QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

/// The grid's column captions, in view order.
inline QStringList headers(const QTableView *grid)
{
    QStringList captions;
    for (int i = 0; i < grid->model()->columnCount(); ++i)
        captions << grid->model()->headerData(i, Qt::Horizontal).toString();
    return captions;
}

/// The text a grid cell shows.
inline QString cell(const QTableView *grid, int row, int column)
{
    return grid->model()->index(row, column).data().toString();
}
