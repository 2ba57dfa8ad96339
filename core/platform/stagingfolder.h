// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <iterator>

namespace Platform {

/// The staging folder of a delivery, as the stop handler of either system finds it: its path in
/// the system's own characters, the number of files it holds (named 1 to count), and whether files
/// had been put in place before it was registered. The program's thread writes it; the stop handler
/// only reads it, so everything it reads is set before `set` says the folder is there.
template <class Char> struct StagingFolder
{
    std::atomic<bool> set {false};
    std::atomic<int> count {0};
    std::atomic<bool> committedBefore {false};
    Char path[4096] {};

    /// Registers the folder named by length characters at name. A path too long to hold is not
    /// registered: a stop then leaves that folder, never a cut-off name's.
    void enter(const Char *name, std::size_t length, bool committed)
    {
        set.store(false);
        if (length >= std::size(path))
            return;
        std::copy(name, name + length, path);
        path[length] = 0;
        count.store(0);
        committedBefore.store(committed);
        set.store(true);
    }

    /// Forgets the folder: from now on a stop has written files when filesPlaced, or when files were
    /// in place before the folder was registered.
    void forget(bool filesPlaced, std::atomic<bool> &filesCommitted)
    {
        if (!set.load())
            return;
        set.store(false);
        filesCommitted.store(filesPlaced || committedBefore.load());
    }
};

} // namespace Platform
