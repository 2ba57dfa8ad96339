// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "datasets/daterangebar.h"
#include "tests/support/filetesting.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QDate>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QStringList>
#include <QTableView>
#include <QTest>

/// Small helpers shared by the window tests.

/// A data-set window's grid.
inline QTableView *grid(const QWidget *window)
{
    using namespace Qt::StringLiterals;
    return window->findChild<QTableView *>(u"grid"_s);
}

/// A data-set window's record count.
inline QLabel *count(const QWidget *window)
{
    using namespace Qt::StringLiterals;
    return window->findChild<QLabel *>(u"lblCount"_s);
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

/// How a grid cell aligns its text.
inline int alignment(const QTableView *grid, int row, int column)
{
    return grid->model()->index(row, column).data(Qt::TextAlignmentRole).toInt();
}

/// Clicks the button named name inside window.
inline void click(const QWidget *window, const QString &name)
{
    auto *button = window->findChild<QAbstractButton *>(name);
    QVERIFY2(button, qPrintable(name));
    QTest::mouseClick(button, Qt::LeftButton);
}

/// Puts a data-set window's date range at from .. to.
inline void setRange(const QWidget *window, const QDate &from, const QDate &to)
{
    using namespace Qt::StringLiterals;
    auto *fromBox = window->findChild<DateBox *>(u"dateFrom"_s);
    auto *toBox = window->findChild<DateBox *>(u"dateTo"_s);
    QVERIFY(fromBox && toBox);
    fromBox->setDate(from);
    toBox->setDate(to);
}

/// The windows one test function opened. Clearing the list deletes those still there (a window
/// closed with WA_DeleteOnClose is gone already).
class OpenedWindows final
{
public:
    OpenedWindows() = default;
    ~OpenedWindows() { clear(); }
    OpenedWindows(const OpenedWindows &) = delete;
    OpenedWindows &operator=(const OpenedWindows &) = delete;

    /// Keeps window, at the size the window tests give their windows.
    template <class T> T *add(T *window)
    {
        m_windows << window;
        window->resize(1200, 600);
        return window;
    }

    /// A new T(arguments...), kept and shown.
    template <class T, class... Arguments> T *open(Arguments &&...arguments)
    {
        T *window = add(new T(std::forward<Arguments>(arguments)...));
        window->show();
        return window;
    }

    qsizetype size() const { return m_windows.size(); }

    void clear()
    {
        for (const QPointer<QWidget> &window : std::as_const(m_windows))
            delete window.data();
        m_windows.clear();
    }

private:
    QList<QPointer<QWidget>> m_windows;
};
