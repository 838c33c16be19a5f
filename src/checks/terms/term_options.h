// What one run of the terminology check does, read from the program state in
// one place.
#pragma once

#include <string>

#include "checks/task_context.h"
#include "checks/task_registry.h"
#include "checks/terms/term_reader.h"
#include "common/program_state.h"

namespace kiran {

struct TermOptions {
    bool enabled = false;     // follows the layout: today's on, the old one off
    bool houseStyle = false;  // the house-style sets of the table (及び/および ...) too
    std::string userFile;     // the user's variant sets in the data folder
    std::string ignoreChar;
    TermThreads threads;  // the threads a large document is analysed on
};

// 表記ゆれを調べる: unset follows the layout (on for today's).
TaskOption TermCheckOption();
// 及び/および等の書き分けも調べる: off unless turned on.
TaskOption TermHouseStyleOption();

TermOptions TermOptionsOf(const ProgramState& state, const ResultState& result);

}  // namespace kiran
