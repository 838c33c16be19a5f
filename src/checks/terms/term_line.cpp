#include "checks/terms/term_line.h"

#include <algorithm>

#include "common/sjis_text.h"
#include "common/unicode.h"

namespace kiran {

Utf8Line::Known& Utf8Line::KnownOf(std::string_view sjisChar) {
    const auto lead = static_cast<unsigned char>(sjisChar[0]);
    if (sjisChar.size() == 1) return singles_[lead];
    if (pairs_.empty()) pairs_.resize(65536);
    return pairs_[lead << 8 | static_cast<unsigned char>(sjisChar[1])];
}

void Utf8Line::Assign(std::string_view sjis, std::size_t sjisStart) {
    // A character kept in the table takes at most three UTF-8 bytes per
    // Windows-31J byte; room for them up front keeps the loop to plain stores.
    utf8_.resize(3 * sjis.size());
    sjisOffsets_.resize(3 * sjis.size() + 1);
    std::size_t used = 0;
    for (std::size_t at = 0; at < sjis.size();) {
        const std::string_view sjisChar = sjis.substr(at, sjis::CharByteLength(sjis, at));
        Known& known = KnownOf(sjisChar);
        if (known.length == Known::kUnknown) {
            // Each character is decoded on its own, so what it gives never
            // depends on its neighbours.
            scratch_ = SjisToUtf8(sjisChar);
            known.length = Known::kAsk;
            if (!scratch_.empty() && scratch_.size() <= known.bytes.size()) {
                known.length = static_cast<std::uint8_t>(scratch_.size());
                std::copy(scratch_.begin(), scratch_.end(), known.bytes.begin());
            }
        }
        std::string_view decoded(known.bytes.data(), known.length);
        if (known.length == Known::kAsk) {
            scratch_ = SjisToUtf8(sjisChar);
            decoded = scratch_;
            if (used + decoded.size() + 3 * (sjis.size() - at) > utf8_.size()) {
                utf8_.resize(used + decoded.size() + 3 * (sjis.size() - at));
                sjisOffsets_.resize(utf8_.size() + 1);
            }
        }
        const auto offset = static_cast<std::uint32_t>(sjisStart + at);
        for (std::size_t i = 0; i < decoded.size(); ++i) {
            utf8_[used + i] = decoded[i];
            sjisOffsets_[used + i] = offset;
        }
        used += decoded.size();
        at += sjisChar.size();
    }
    utf8_.resize(used);
    sjisOffsets_[used] = static_cast<std::uint32_t>(sjisStart + sjis.size());
    sjisOffsets_.resize(used + 1);
}

}  // namespace kiran
