// Ctrl-C, SIGTERM and SIGHUP in the desktop program end it without leaving the
// run's working texts behind, as in kiran-cli: the signal only writes to a
// self-pipe, and the event loop then ends the outside programs still running
// (their whole groups), removes the working texts and ends the program by that
// signal. Closing the main window while an outside program converts ends the
// program the same way (with status 0): the run cannot go on without it.
#pragma once

#include <QObject>
#include <functional>

#include "common/working_texts.h"
#include "platform/interrupt_signals.h"

class QSocketNotifier;

namespace kiran::gui {

class InterruptQuit : public QObject {
    Q_OBJECT

  public:
    // How the program ends after the cleanup, 0 for a closed window (tests end otherwise).
    using Ending = std::function<void(int signal)>;

    explicit InterruptQuit(WorkingTexts texts, Ending end = EndProgram, QObject* parent = nullptr);

    // The main window was closed.
    void WindowClosed();

    // By the signal, or with status 0 for a closed window.
    static void EndProgram(int signal);

  private:
    void Interrupted();

    InterruptPipe pipe_;
    WorkingTexts texts_;
    Ending end_;
    QSocketNotifier* notifier_ = nullptr;
};

}  // namespace kiran::gui
