/*
 * Keeps findings in the order they were added and replays them into a Listing. Add stores the
 * change flag as the finding's counted field, and List filters on it.
 */
#include "checks/renumber/renumber_reports.h"

#include "listing/listing.h"

namespace kiran {

void RenumberReports::Add(std::string_view code, std::string_view sjisMessage,
                          std::string_view sjisKind, std::int32_t position, bool change) {
    store_.Add(FindingView{"", code, position, sjisKind, sjisMessage, change});
}

void RenumberReports::List(Listing& listing, bool withChanges) const {
    for (std::size_t i = 0; i < store_.Size(); ++i) {
        const Finding finding = store_.At(i);
        if (!withChanges && finding.counted) continue;
        listing.ReportLine(finding.code, finding.message, finding.kind, finding.position);
    }
}

}  // namespace kiran
