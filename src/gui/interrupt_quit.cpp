#include "gui/interrupt_quit.h"

#include <QSocketNotifier>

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
    if (signal == 0) return;
    EndRunCleanup(texts_);
    end_(signal);
}

}  // namespace kiran::gui
