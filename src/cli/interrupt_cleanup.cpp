/*
 * Runs a watcher thread that waits for the interrupt signals, cleans up and ends the program, or
 * just returns when the destructor sends its own stop signal.
 */
#include "cli/interrupt_cleanup.h"

#include <pthread.h>

#include "document/temporary_files.h"
#include "platform/interrupt_signals.h"

namespace kiran {
namespace {

// Sent by the destructor to end the watcher when the run ends normally.
constexpr int kStopWatching = SIGUSR2;

sigset_t WatchedSignals() {
    sigset_t set;
    sigemptyset(&set);
    for (const int signal : kInterruptSignals) sigaddset(&set, signal);
    sigaddset(&set, kStopWatching);
    return set;
}

void Watch(sigset_t set, WorkingTexts texts) {
    int signal = 0;
    while (sigwait(&set, &signal) != 0) {
    }
    if (signal == kStopWatching) return;
    // Must come first, as the next call ends the program.
    EndRunCleanup(texts);
    EndBySignal(signal);
}

}  // namespace

InterruptCleanup::InterruptCleanup(WorkingTexts texts) {
    const sigset_t set = WatchedSignals();
    // Blocked before the thread starts, because it inherits this mask and sigwait needs its
    // signals blocked.
    pthread_sigmask(SIG_BLOCK, &set, &previous_);
    watcher_ = std::thread(Watch, set, std::move(texts));
}

InterruptCleanup::~InterruptCleanup() {
    pthread_kill(watcher_.native_handle(), kStopWatching);
    watcher_.join();
    // Restored only after the join, so the stop signal stays blocked while the watcher lives.
    pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
}

}  // namespace kiran
