// What every task works with: the program-wide state, the result window's
// state, the listing and the user interface.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "common/program_state.h"
#include "common/ui.h"
#include "listing/listing.h"

namespace kiran {

// State of the result window for the file in hand.
struct ResultState {
    std::string workFile;    // the working text every pass reads
    std::string sourceFile;  // the file the user selected
    bool renumberDone = false;
    bool checkResultShown = false;
    bool outputWriteFailed = false;  // the rewritten document beside the source was not written
    int paragraphCount = 0;
    std::array<int, 5> formulaCounts{};  // 1..4: 数, 表, 化, 外
    // Claims analysis and its diagram, indexed by claim number (0 unused but
    // for claimRows[0], the parent row of an independent claim).
    std::vector<std::string> claimTexts;
    std::vector<std::string> claimDeps;  // reference strings
    std::vector<int> claimKinds;
    std::vector<int> claimRows;
    std::vector<int> claimCols;
};

struct TaskContext {
    ProgramState& state;
    ResultState& result;
    Listing& listing;
    Ui& ui;

    // Name of the file in hand as shown in captions and headings (Windows-31J).
    std::string CurrentFileName() const;
};

}  // namespace kiran
