// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cli/exportoptions.h"

/// The name by which the exporter's command line asks for the database check.
inline constexpr char CheckDatabaseCommand[] = "check-database";

/// ocumara-export check-database: signs in as an export does, runs the database check of the back
/// end and writes it as tab-separated lines on standard output (the server, the database, one line
/// per table and per column, one per data set) and a summary on standard error. Returns 0 when
/// every data set of the back end can run, 3 when one cannot; throws AppError on a failure.
int runCheckDatabase(const ExportOptions &options);
