// Ctrl-C, SIGTERM and SIGHUP in the desktop program end it without leaving the
// run's working texts behind, as in kiran-cli: the signal only writes to a
// self-pipe, and the event loop then removes the working texts and ends the
// program by that signal. Outside programs die with it (PosixProcessRunner).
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
    // How the program ends after the cleanup (tests end otherwise).
    using Ending = std::function<void(int signal)>;

    explicit InterruptQuit(WorkingTexts texts, Ending end = EndBySignal, QObject* parent = nullptr);

  private:
    void Interrupted();

    InterruptPipe pipe_;
    WorkingTexts texts_;
    Ending end_;
    QSocketNotifier* notifier_ = nullptr;
};

}  // namespace kiran::gui
