// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cli/clisession.h"
#include "core/backend.h"
#include "core/datasets/datasetdefinition.h"

#include <QDate>
#include <QString>
#include <QStringList>

/// What the command line asks the exporter to do.
struct ExportOptions
{
    QString settingsFile;
    Backend backend = Backend::Hosxp;
    QString user;
    DataSets::DataSetId dataSet = DataSets::DataSetId::Person;
    QDate from;
    QDate to;
    QString village;
    QString school;
    QString schoolClass;
    QString format; ///< txt, csv, xls or xlsx
    QString outputFolder;
    bool check = false; ///< --check: list the findings of the data check, write no file
    bool checkDatabase = false; ///< check-database instead of a data set: the database check
    bool month = false; ///< month instead of a data set: the month's delivery
};

using Cli::UsageError;

/// Reads the arguments (without the program name). Throws UsageError.
ExportOptions parseExportOptions(const QStringList &arguments);

/// The usage text printed with a usage error.
QString exportUsage();
