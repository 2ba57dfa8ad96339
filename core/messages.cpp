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

// Starts empty in each thread, which makes show() fall back to the program's handler.
Handler &threadHandler()
{
    thread_local Handler current;
    return current;
}

} // namespace

void show(const QString &text, Kind kind)
{
    if (threadHandler())
        threadHandler()(text, kind);
    else if (handler())
        handler()(text, kind);
    else
        std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
}

Handler setHandler(Handler next)
{
    return std::exchange(handler(), std::move(next));
}

// Passing an empty handler removes the thread's own.
Handler setThreadHandler(Handler next)
{
    return std::exchange(threadHandler(), std::move(next));
}

} // namespace Messages
