// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cli/exportoptions.h"

#include <QByteArrayList>

namespace Delivery {
struct MonthSummary;
}

/// The name by which the exporter's command line asks for the month's delivery.
inline constexpr char MonthCommand[] = "month";

/// ocumara-export month: signs in as an export does and delivers the month's data sets into the
/// folder (Delivery::runDelivery): one line "N rows written to PATH" per file, then the summary as
/// tab-separated lines. Returns 0 when delivered; 3 when the data check stopped it (the findings
/// that stop it on standard output, no file written); throws AppError on a failure.
int runMonth(const ExportOptions &options);

/// The summary as tab-separated lines, each ended by a line feed: "summary" with the unit code, back
/// end and period under a header line, then for each table a header line (the table's key, its label
/// keys, its column keys), one line per row (the key, the labels, the values) and the totals row
/// (first label "total").
QByteArrayList summaryLines(const Delivery::MonthSummary &summary);
