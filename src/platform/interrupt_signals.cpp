#include "platform/interrupt_signals.h"

#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

namespace kiran {
namespace {

// A signal handler gets no context: the pipe it writes to has to be reachable
// from a plain function. A lock-free atomic may be read in a handler.
std::atomic<int> signalPipeWriteEnd{-1};
static_assert(std::atomic<int>::is_always_lock_free);

// Only async-signal-safe calls here: write, and errno kept for the code it interrupted.
extern "C" void WriteSignalToPipe(int signal) {
    const int savedErrno = errno;
    const int fd = signalPipeWriteEnd.load();
    if (fd >= 0) {
        const auto number = static_cast<unsigned char>(signal);
        // A full pipe already holds a signal to act on; this one may go.
        [[maybe_unused]] const ssize_t written = ::write(fd, &number, 1);
    }
    errno = savedErrno;
}

}  // namespace

void EndBySignal(int signal) {
    ::signal(signal, SIG_DFL);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signal);
    pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
    ::raise(signal);
    // Not reached unless the signal is ignored after all.
    ::_exit(128 + signal);
}

InterruptPipe::InterruptPipe() {
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) return;
    readEnd_ = ends[0];
    writeEnd_ = ends[1];
    signalPipeWriteEnd.store(writeEnd_);
    ok_ = true;
    struct sigaction action {};
    action.sa_handler = WriteSignalToPipe;
    sigemptyset(&action.sa_mask);
    // Calls the handler interrupts go on by themselves.
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < kInterruptSignals.size(); ++i) {
        ok_ = ::sigaction(kInterruptSignals[i], &action, &previous_[i]) == 0 && ok_;
    }
}

InterruptPipe::~InterruptPipe() {
    if (readEnd_ < 0) return;
    for (std::size_t i = 0; i < kInterruptSignals.size(); ++i) {
        ::sigaction(kInterruptSignals[i], &previous_[i], nullptr);
    }
    signalPipeWriteEnd.store(-1);
    ::close(readEnd_);
    ::close(writeEnd_);
}

int InterruptPipe::Take() const {
    unsigned char number = 0;
    return ::read(readEnd_, &number, 1) == 1 ? number : 0;
}

}  // namespace kiran
