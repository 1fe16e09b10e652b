#pragma once

#include <QString>
#include <functional>

class ModalSeam;
class QAction;

// Runs every handler, so that a failure it does not trap is reported instead of ending the
// program.
class Dispatcher
{
public:
    explicit Dispatcher(ModalSeam& seam) : m_seam(seam) {}

    // Returns false when the handler failed (and the failure was shown).
    bool run(const QString& handler, const std::function<void()>& body) noexcept;

    // Runs body through run() each time the action is triggered.
    void connect(QAction* action, const QString& handler, std::function<void()> body);

private:
    ModalSeam& m_seam;
};
