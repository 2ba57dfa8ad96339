// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/db/connection.h"

#include <QString>

namespace Db {

/// The authentication method the server at params asks user to log in with, for a message that
/// names a method the program refused. Connector/C's own refusal does not name it rightly, and the
/// packet that did is gone when the failed connect returns; so this asks again on a socket of its
/// own, without any password: it answers the greeting as mysql_native_password with an empty
/// answer and reads the switch request that comes back. Empty text when the server names no other
/// method (or cannot be reached, or answers otherwise).
QString requestedAuthentication(const ConnectionParams &params, const QByteArray &user, int timeoutMs = 5000);

} // namespace Db
