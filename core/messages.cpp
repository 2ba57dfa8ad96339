// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/messages.h"

#include <cstdio>
#include <utility>

namespace Messages {

namespace {

Handler &handler()
{
    static Handler current;
    return current;
}

} // namespace

void show(const QString &text)
{
    if (handler())
        handler()(text);
    else
        std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
}

Handler setHandler(Handler next)
{
    return std::exchange(handler(), std::move(next));
}

} // namespace Messages
