// The SARIF 2.1.0 form of a check run, for review tools: one run, one rule
// per kind of message.
#pragma once

#include <string>
#include <vector>

#include "listing/json_report.h"

namespace kiran::cli {

// The rule id of a finding: its task and a digest of its message with the
// variable parts (numbers, bracketed names) taken out.
std::string SarifRuleId(const Finding& finding);

std::string RenderSarif(const std::vector<FileReport>& reports);

}  // namespace kiran::cli
