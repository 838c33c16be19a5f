// What one run of the reference-numeral check does, read from the program
// state in one place.
#pragma once

#include <string>

#include "checks/task_context.h"
#include "checks/task_registry.h"
#include "common/program_state.h"

namespace kiran {

struct NumeralOptions {
    bool layoutCurrent = false;    // today's layout: today's rule set
    bool consistency = false;      // the consistency checks after the summary
    bool differencesOnly = false;  // only names that differ are listed
};

// 符号の整合性も調べる: unused legend entries, two names of one numeral, digit
// slips (under the current layout only).
TaskOption NumeralConsistencyOption();

// The profile is the one the format check of this document chose (the driver
// runs it, quietly when not ticked, before this task). The consistency checks
// follow their setting under the current profile and stay off under the old
// one, whose listings do not change.
NumeralOptions NumeralOptionsOf(const ProgramState& state, const ResultState& result);

}  // namespace kiran
