// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <concepts>
#include <functional>
#include <utility>

/// The seam through which core code shows a message to the user (a message box in the desktop
/// program, standard error in the exporter, a list in tests).
namespace Messages {

/// What a message is: a warning (something went wrong or needs attention) or information
/// (something was done, such as a file saved).
enum class Kind { Warning, Information };

/// Receives each message with its kind. A handler written for the text alone is accepted as
/// well; it is given the text and the kind is left out.
class Handler
{
public:
    Handler() = default;
    Handler(std::nullptr_t) { }

    template <typename F>
    requires(!std::same_as<std::remove_cvref_t<F>, Handler> && std::invocable<F &, const QString &, Kind>)
        Handler(F function)
        : m_function {std::move(function)}
    {
    }

    template <typename F>
    requires(!std::same_as<std::remove_cvref_t<F>,
                 Handler> && !std::invocable<F &, const QString &, Kind> && std::invocable<F &, const QString &>)
        Handler(F function)
        : m_function {[function = std::move(function)](const QString &text, Kind) mutable { function(text); }}
    {
    }

    explicit operator bool() const { return bool(m_function); }
    void operator()(const QString &text, Kind kind = Kind::Warning) const { m_function(text, kind); }

private:
    std::function<void(const QString &, Kind)> m_function;
};

/// Shows text through the calling thread's handler when it has one, else through the program's
/// handler; without either it goes to standard error.
void show(const QString &text, Kind kind = Kind::Warning);

/// Shows text as information: what the user asked for was done.
inline void inform(const QString &text)
{
    show(text, Kind::Information);
}

/// Installs the program's handler and returns the previous one.
Handler setHandler(Handler handler);

/// Installs a handler for the calling thread only, taking precedence over the program's handler
/// there, and returns the thread's previous one (empty when it had none). A worker thread uses it
/// to collect what its work shows while the program's handler serves every other thread.
Handler setThreadHandler(Handler handler);

} // namespace Messages
