/*
 * Runs the support check in stages: one reading gathers the facts, the figure check works on those
 * alone, and the claim check may read the file again. If that later reading fails, the figure
 * findings are still returned, unsorted, with readFailed set.
 */
#include "checks/support/support_gaps.h"

#include <algorithm>

#include "checks/support/support_claims.h"
#include "checks/support/support_figures.h"
#include "checks/support/support_reading.h"

namespace kiran {

SupportGaps FindSupportGaps(const std::string& path, std::string_view ignoreChar,
                            const SupportOptions& options) {
    SupportGaps gaps;
    SupportFacts facts;
    if (!ReadSupportFacts(path, ignoreChar, options, facts)) {
        gaps.readFailed = true;
        return gaps;
    }
    if (options.figures) CheckFigures(facts, gaps.findings);
    // Claims are held against a description in the same file only.
    if (facts.description && (options.limits || options.terms) &&
        !CheckClaimSupport(path, ignoreChar, options, facts, gaps.findings)) {
        gaps.readFailed = true;
        return gaps;
    }
    // Findings arrive grouped by check; the stable sort keeps that order among those on the same
    // line.
    std::stable_sort(gaps.findings.begin(), gaps.findings.end(),
                     [](const SupportFinding& a, const SupportFinding& b) {
                         return a.layoutLine < b.layoutLine;
                     });
    return gaps;
}

}  // namespace kiran
