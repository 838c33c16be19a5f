/*
 * Matches and cuts the first character by its byte length, so a double-byte one goes whole.
 */
#include "document/ignored_lead.h"

#include "common/sjis_text.h"

namespace kiran {

std::string StripIgnoredLead(std::string& line, std::string_view ignoreChar) {
    if (ignoreChar.empty() || line.empty()) return {};
    const std::size_t length = sjis::CharByteLength(line, 0);
    // An `ignoreChar` of several characters never equals this one.
    if (std::string_view(line).substr(0, length) != ignoreChar) return {};
    std::string removed = line.substr(0, length);
    line.erase(0, length);
    return removed;
}

}  // namespace kiran
