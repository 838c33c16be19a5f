// The claims' limits and elements held against the description.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "checks/support/support_gaps.h"
#include "checks/support/support_reading.h"

namespace kiran {

// Reads the description of the file at `path` a second time when a claim
// limits a value or introduces an element, and appends a finding for each one
// the description never states. False when that reading fails.
bool CheckClaimSupport(const std::string& path, std::string_view ignoreChar,
                       const SupportOptions& options, const SupportFacts& facts,
                       std::vector<SupportFinding>& out);

}  // namespace kiran
