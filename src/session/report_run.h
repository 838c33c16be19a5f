// The files of a run checked once more, quietly, for a report that holds them
// all (the result window's "HTMLで保存").
#pragma once

#include <string>
#include <vector>

#include "common/program_state.h"
#include "listing/json_report.h"

namespace kiran {

// Checks every file of state.run.fileNames in state.run.fileDir with the selected
// tasks and returns their reports with coloured listings and diagrams. Nothing
// is rewritten (renumbering and the HTML formatting are left out), no question
// is asked (every one is answered No), and the run's own working texts stay
// untouched: the conversions work in a folder of their own.
std::vector<listing::FileReport> CheckFilesForReport(const ProgramState& original);

// The HTML report of CheckFilesForReport written to `path` (atomically);
// false when it could not be written.
bool SaveRunAsHtml(const ProgramState& state, const std::string& path);

}  // namespace kiran
