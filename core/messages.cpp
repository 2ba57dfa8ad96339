// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/messages.h"

#include <cstdio>
#include <utility>

namespace Messages {

namespace {

// A function-local static is built on first use, so a handler can be set even during static
// initialisation elsewhere.
Handler &handler()
{
    static Handler current;
    return current;
}

// The thread's handler lives on the heap behind a plain pointer: a thread_local with a destructor
// (a std::function) is destroyed at thread end in memory that MinGW's emulated thread-local storage
// may already have freed, which crashed worker threads on Windows now and then.
Handler *&threadHandlerSlot()
{
    thread_local Handler *current = nullptr;
    return current;
}

} // namespace

void show(const QString &text, Kind kind)
{
    if (const Handler *own = threadHandlerSlot(); own && *own)
        (*own)(text, kind);
    else if (handler())
        handler()(text, kind);
    else
        std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
}

Handler setHandler(Handler next)
{
    return std::exchange(handler(), std::move(next));
}

Handler setThreadHandler(Handler next)
{
    // Putting the previous handler back (an empty one, normally) frees the slot again.
    Handler *&slot = threadHandlerSlot();
    Handler previous = slot ? std::move(*slot) : Handler();
    delete slot;
    slot = next ? new Handler(std::move(next)) : nullptr;
    return previous;
}

} // namespace Messages
