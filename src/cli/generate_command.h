// `kiran-cli generate application|abstract SPEC`: writes the application
// form or the abstract beside the specification, or checks the existing one.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "cli/cli_options.h"

namespace kiran::cli {

struct GenerateOptions {
    bool abstract = false;
    std::string specification;
    std::optional<int> day;
    std::optional<int> priority;
    std::optional<int> statement;
    std::optional<std::string> applicants;  // UTF-8 code list, e.g. "1,3"
    std::optional<std::string> attorneys;
    std::string home;
    Answer answer = Answer::kAsk;
    ColorMode color = ColorMode::kAuto;
};

std::optional<GenerateOptions> ParseGenerateOptions(const std::vector<std::string>& args,
                                                    std::string& error);

// Exit status: 0 written (or checked clean), 1 the existing output has
// findings, 2 usage or I/O error, or the generation was cancelled.
int RunGenerateCommand(const GenerateOptions& options);

}  // namespace kiran::cli
