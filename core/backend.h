// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

/// The hospital information system whose database the program reads, chosen at sign-in.
enum class Backend { Hosxp, Jhcis };
