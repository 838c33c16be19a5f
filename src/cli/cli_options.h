// Parsing of kiran-cli's command line.
#pragma once

#include <optional>
#include <string>
#include <vector>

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
    std::string diagramPath;
    std::string officePath;  // office program of the Word route
    int officeSeconds = 0;   // its time limit; 0 keeps the default
    std::vector<std::string> files;
};

// Tasks that `--tasks` accepts in this build.
const std::vector<std::string>& SupportedTasks();

// Parses the arguments after "check"; on a usage error returns nullopt and sets `error`.
std::optional<CheckOptions> ParseCheckOptions(const std::vector<std::string>& args,
                                              std::string& error);

std::string UsageText();

}  // namespace kiran::cli
