// Parsing of kiran-cli's command line.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "checks/task_registry.h"
#include "cli/cli_ui.h"
#include "common/program_state.h"

namespace kiran::cli {

enum class OutputFormat { kText, kJson, kSarif, kCsv, kHtml };
enum class ColorMode { kAuto, kAlways, kNever };

struct CheckOptions {
    std::vector<std::string> tasks{"format"};
    OutputFormat format = OutputFormat::kText;
    ColorMode color = ColorMode::kAuto;
    std::string home;
    std::optional<LayoutProfile> layout;
    std::optional<InputEncoding> encoding;  // else the setting
    Answer answer = Answer::kAsk;
    bool newNumbers = false;
    bool differencesOnly = false;
    bool htmlOnly = false;
    // The tasks' options given as --flag or --no-flag (TaskOption::key, value);
    // the others stay as the settings say.
    std::vector<std::pair<std::string, bool>> taskOptions;
    std::string diagramPath;
    std::string reviewPath;  // --review: the commented copy of a .docx
    std::string officePath;  // office program of the Word route
    int officeSeconds = 0;   // its time limit; 0 keeps the default
    int jobs = 0;            // files checked side by side; 0: one per core
    std::vector<std::string> files;
};

// Parses the arguments after "check"; `--tasks` takes the names of `tasks`. On a
// usage error returns nullopt and sets `error`.
std::optional<CheckOptions> ParseCheckOptions(const std::vector<std::string>& args,
                                              const TaskRegistry& tasks, std::string& error);

std::string UsageText(const TaskRegistry& tasks);

}  // namespace kiran::cli
