// Runs the format check on a document for tests and returns its listing as text.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "checks/format/format_summary.h"
#include "common/program_state.h"

namespace kiran {
struct TaskContext;
}

namespace kiran::testing {

struct FormatRun {
    std::string listing;  // UTF-8
    ProgramState state;
    int errorCount = 0;
    FormatSummary summary;
};

// `configure` may change the state before the run (settings, task flags).
FormatRun RunFormatCheckOn(const std::string& path,
                           const std::function<void(ProgramState&)>& configure = {});
// Number of occurrences of `needle` in a listing.
std::size_t CountIn(const std::string& text, const std::string& needle);

// Replaces the first line equal to `from` by `to`; a test failure when there is none.
void ReplaceLine(std::vector<std::string>& lines, const std::string& from, const std::string& to);

// The listing (UTF-8) of `task` run on the document at `path` after the
// format check, as the driver runs it: the format check's own rows erased,
// the file listed as doc.txt. `configure` may change the state first.
std::string ListingAfterFormatCheck(const std::string& path, void (*task)(TaskContext&),
                                    const std::function<void(ProgramState&)>& configure = {});

FormatRun RunFormatCheckOnLines(const std::vector<std::string>& utf8Lines,
                                const std::function<void(ProgramState&)>& configure = {});

}  // namespace kiran::testing
