// The SARIF 2.1.0 form of a check run, for review tools: one run, one rule
// per message code.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "listing/json_report.h"

namespace kiran::cli {

// The text of each message code, as the tasks' catalogues give it (UTF-8).
using RuleTexts = std::map<std::string, std::string, std::less<>>;

// The rule id of a finding: its code; a finding without one (written before
// codes existed) has its task and a digest of its message with the variable
// parts (numbers, bracketed names) taken out.
std::string SarifRuleId(const Finding& finding);

// One rule per code, described by its text in `texts` (else by the message
// with its variable parts taken out).
std::string RenderSarif(const std::vector<FileReport>& reports, const RuleTexts& texts = {});

}  // namespace kiran::cli
