// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace Reports {

/// Makes the fonts the program carries in fonts/ beside its other files (on Windows, the Thai face
/// the report templates name first) available to this process alone, so reports set the same lines
/// whatever fonts the machine has. Where the program carries none (the system provides them, as
/// Debian's package does), nothing is done. Returns how many font files were loaded.
int loadBundledFonts();

/// Points libthai, which Qt loads to break Thai lines between words, at the word dictionary the
/// program carries in libthai/ (Windows, where no system copy exists), unless the environment
/// names one already. Does nothing where the program carries none.
void useBundledThaiDictionary();

} // namespace Reports
