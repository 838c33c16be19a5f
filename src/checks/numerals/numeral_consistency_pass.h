// The numeral consistency checks on a reading of the text of their own.
#pragma once

#include <future>
#include <vector>

#include "checks/numerals/numeral_consistency.h"
#include "checks/numerals/numeral_text_walk.h"
#include "checks/numerals/numeral_verdicts.h"

namespace kiran {

class Listing;

// The consistency checks on a reading of their own, on a thread beside the
// name check (they list nothing until the summary is written, and they take
// no part in what the name check lists), or fed line by line by the name
// check's own reading when the text is checked in place, sharing its verdicts.
class ConsistencyPass {
  public:
    ConsistencyPass(const std::vector<NumeralEntry>& entries, const ListedNumerals& listed,
                    const NumeralRules& rules, const NumeralWords& words)
        : words_(words),
          check_(entries, listed, rules, words.fullWidth),
          verdicts_(listed, rules, words.fullWidth) {}

    // Takes over the opened `reader` and reads the text: `beside` the
    // caller, or else in Report.
    void Start(LineReader& reader, bool beside);
    // Instead of Start: one line of the caller's reading, after the caller weighed it.
    void ReadLine(const CharTable& text, NumeralVerdicts& verdicts, const CharLayoutLines& where) {
        check_.ReadLine(text, verdicts, where);
    }
    // Waits for its own reading, if any, to end (rethrowing what it threw)
    // and lists the findings.
    void Report(Listing& listing);

  private:
    const NumeralWords& words_;
    ConsistencyCheck check_;
    NumeralVerdicts verdicts_;
    CharTable text_;
    LineReader* reader_ = nullptr;
    std::future<void> done_;  // last: a pass left early waits for its thread first
};

}  // namespace kiran
