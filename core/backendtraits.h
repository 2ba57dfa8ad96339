// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/backend.h"
#include "core/signin/signin.h"

#include <QList>
#include <QString>

#include <optional>

/// What the program does differently on each back end, in one record per back end: code reads the
/// record of the back end it runs for rather than asking which back end that is. A choice that is
/// not a value (which of two things to do) is a switch over Backend without a default, so that a
/// third back end fails to compile wherever it has not been thought of (-Werror=switch).
struct BackendTraits
{
    Backend backend = Backend::Hosxp;
    /// The back end's name on the command line (--backend), in its query folder and in the test
    /// cases' folder names: "hosxp", "jhcis".
    QString name;
    /// The back end as messages and lists name it: "HOSxP", "JHCIS".
    QString displayName;
    /// Where its query files lie among the core's resources: ":/sql/<name>/".
    QString sqlFolder;
    /// Verifies a user against the back end's own user table (SignIn::signInHosxp, ...).
    SignIn::Result (*signIn)(Db::Connection &connection, const QString &userName, const QString &password) = nullptr;
    /// Whether the sign-in window says why a user was refused ("Invalid user", "Invalid password")
    /// rather than only emptying the box in question.
    bool signInSaysWhy = false;
    /// Whether the school windows pick a village before the school (JHCIS's schools belong to a village).
    bool villagePicker = false;
    /// The key and the shown column of the school picker's list and of the class picker's.
    QString schoolKeyColumn;
    QString schoolNameColumn;
    QString classKeyColumn;
    QString classNameColumn;
    /// Whether the school and class keys are whole numbers (HOSxP's int ids) rather than text codes.
    bool numericSchoolKeys = false;
    /// The examination list's column holding the key of the pupil's visit: "vn", "visitno".
    QString visitKeyColumn;
};

/// The record of a back end.
const BackendTraits &backendTraits(Backend backend);

/// Every back end, in the order the program lists them (HOSxP first).
const QList<Backend> &allBackends();

/// The back end of a name ("hosxp", "jhcis"); nullopt for a name no back end has.
std::optional<Backend> backendFromName(const QString &name);

/// The value of two that belongs to backend, the HOSxP one first: for a value of one data set that
/// differs between the back ends. A third back end makes every call a compile error.
template <class T> T forBackend(Backend backend, T hosxp, T jhcis)
{
    switch (backend) {
    case Backend::Hosxp:
        return hosxp;
    case Backend::Jhcis:
        return jhcis;
    }
    return jhcis; // not reached: every back end is a case above
}
