// Ctrl-C, SIGTERM and SIGHUP end kiran-cli without leaving its working texts
// behind: a thread of its own takes these signals, removes the run's working
// texts and ends the program by the same signal (the desktop program does the
// same from its event loop). Outside programs die with kiran-cli (see
// PosixProcessRunner); a rewrite in progress is left as a kill leaves it, with
// the document whole.
#pragma once

#include <signal.h>

#include <thread>

#include "common/working_texts.h"

namespace kiran {

class InterruptCleanup {
  public:
    // Call before any other thread is started: the signals are blocked in
    // this thread and in every thread started after it.
    explicit InterruptCleanup(WorkingTexts texts);
    ~InterruptCleanup();
    InterruptCleanup(const InterruptCleanup&) = delete;
    InterruptCleanup& operator=(const InterruptCleanup&) = delete;

  private:
    sigset_t previous_;
    std::thread watcher_;
};

}  // namespace kiran
