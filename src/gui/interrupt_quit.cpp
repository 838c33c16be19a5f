/*
 * Waits in the event loop for a signal or for the closing of the main window, lets EndRunCleanup
 * deal with the run's texts, and only then calls the given ending.
 */
#include "gui/interrupt_quit.h"

#include <QSocketNotifier>
#include <cstdlib>

#include "document/temporary_files.h"

namespace kiran::gui {

InterruptQuit::InterruptQuit(WorkingTexts texts, Ending end, QObject* parent)
    : QObject(parent), texts_(std::move(texts)), end_(std::move(end)) {
    if (!pipe_.Ok()) return;
    notifier_ = new QSocketNotifier(pipe_.ReadEnd(), QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &InterruptQuit::Interrupted);
}

void InterruptQuit::Interrupted() {
    const int signal = pipe_.Take();
    // 0 tells the ending that the window was closed, so an empty read must stop here.
    if (signal == 0) return;
    EndRunCleanup(texts_);
    end_(signal);
}

void InterruptQuit::WindowClosed() {
    // Without process groups the window closes in the ordinary way.
    if (texts_.ProcessGroups().empty()) return;
    EndRunCleanup(texts_);
    end_(0);
}

void InterruptQuit::EndProgram(int signal) {
    if (signal != 0) EndBySignal(signal);
    // The settings were saved as the window closed; the converting run is given up.
    std::_Exit(0);
}

}  // namespace kiran::gui
