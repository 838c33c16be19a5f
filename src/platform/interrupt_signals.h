// The signals that interrupt a run (Ctrl-C, SIGTERM, SIGHUP) and how both
// front ends take them: kiran-cli in a thread of its own (cli/interrupt_cleanup),
// the desktop program through a self-pipe read by its event loop.
#pragma once

#include <signal.h>

#include <array>

namespace kiran {

inline constexpr std::array<int, 3> kInterruptSignals = {SIGINT, SIGTERM, SIGHUP};

// Ends the program as `signal` would have ended it, so whoever started it sees which.
[[noreturn]] void EndBySignal(int signal);

// While it lives, an interrupt signal only writes its number into a pipe (a
// write is all a signal handler may safely do); an event loop watches
// ReadEnd() and takes the signals from it. One per process at a time.
class InterruptPipe {
  public:
    InterruptPipe();
    ~InterruptPipe();  // restores the handling there was before
    InterruptPipe(const InterruptPipe&) = delete;
    InterruptPipe& operator=(const InterruptPipe&) = delete;

    // False when the pipe or the handlers could not be set up.
    bool Ok() const { return ok_; }
    int ReadEnd() const { return readEnd_; }
    // The next signal that came, 0 when none is waiting.
    int Take() const;

  private:
    int readEnd_ = -1;
    int writeEnd_ = -1;
    bool ok_ = false;
    std::array<struct sigaction, kInterruptSignals.size()> previous_{};
};

}  // namespace kiran
