/*
 * Walks the text in a future, checking it line by line, and lists the findings once that walk has
 * ended.
 */
#include "checks/numerals/numeral_consistency_pass.h"

namespace kiran {

void ConsistencyPass::Start(LineReader& reader, bool beside) {
    // Only a pointer is kept, so the reader must outlive the walk.
    reader_ = &reader;
    done_ = std::async(beside ? std::launch::async : std::launch::deferred, [this] {
        WalkText(
            *reader_, words_, text_, [](std::size_t) { return LineUse::kRead; },
            [this](const CharLayoutLines& where) {
                verdicts_.StartLine(text_);
                check_.ReadLine(text_, verdicts_, where);
                return true;
            });
    });
}

void ConsistencyPass::Report(Listing& listing) {
    // The future is invalid without Start, and again once get() has run.
    if (done_.valid()) done_.get();
    check_.Report(listing);
}

}  // namespace kiran
