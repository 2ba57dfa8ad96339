// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/backend.h"
#include "core/db/connection.h"

#include <QString>

/// The private test server that the server.start test started (its details are in the file that
/// OCUMARA_TEST_SERVER names).
namespace TestServer {

enum class Database { Hosxp, Jhcis };

/// The test database of a back end.
Database databaseOf(Backend backend);

/// Connection values for one of the test databases; throws AppError when no server is running.
Db::ConnectionParams params(Database database = Database::Hosxp);

/// Connection values for the database of a golden case folder (tests/db/cases/<name>).
Db::ConnectionParams caseParams(const QString &caseName);

/// The back end of a golden case folder: the one whose name ("hosxp", "jhcis") is one of the
/// dash-separated words of the folder's name, as the test server's loader reads it. A name with no
/// back end's word, or with two, stops the test run.
Backend caseBackend(const QString &caseName);

/// A port on 127.0.0.1 where nothing listens.
int unusedPort();

/// Writes a settings file for the database module at path (section SECURITY).
void writeSettings(const QString &path, const Db::ConnectionParams &params);

} // namespace TestServer
