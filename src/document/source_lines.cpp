/*
 * Records in one pass where each text line starts in the layout, then finds by binary search the
 * text line that holds a given layout line.
 */
#include "document/source_lines.h"

#include <algorithm>

#include "document/ignored_lead.h"
#include "document/layout.h"
#include "document/line_reader.h"

namespace kiran {

std::vector<std::int32_t> FirstLayoutLines(const std::string& path, std::string_view ignoreChar) {
    std::vector<std::int32_t> starts;
    LineReader reader;
    if (!reader.Open(path)) return starts;
    LayoutCounter layout;
    std::string line;
    while (reader.ReadLine(line)) {
        StripIgnoredLead(line, ignoreChar);
        starts.push_back(layout.Advance(line.size()));
    }
    return starts;
}

std::int32_t TextLineOf(const std::vector<std::int32_t>& firstLayoutLines,
                        std::int32_t layoutLine) {
    if (layoutLine <= 0) return 0;
    const auto after =
        std::upper_bound(firstLayoutLines.begin(), firstLayoutLines.end(), layoutLine);
    return static_cast<std::int32_t>(after - firstLayoutLines.begin());
}

}  // namespace kiran
