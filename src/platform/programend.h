#pragma once

#include <QCoreApplication>
#include <functional>

// Ends the program at once: no further handler runs and nothing more is stored.
class ProgramEnd
{
public:
    void end()
    {
        m_ended = true;
        if (hook)
            hook();
        else
            QCoreApplication::exit(0);
    }
    bool ended() const { return m_ended; }

    // Runs in place of leaving the event loop (a test's window outlives its program).
    std::function<void()> hook;

private:
    bool m_ended = false;
};
