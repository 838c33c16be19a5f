#include "checks/terms/term_line.h"

#include <algorithm>

#include "common/sjis_text.h"
#include "common/unicode.h"

namespace kiran {

void Utf8Line::Assign(std::string_view sjis, std::size_t sjisStart, SjisDecoder& decoder) {
    utf8_.clear();
    // A Windows-31J byte becomes at most three UTF-8 bytes: room for them up
    // front keeps the loop from growing the offsets character by character.
    sjisOffsets_.resize(3 * sjis.size() + 1);
    sjis::CharCursor cursor(sjis);
    while (!cursor.AtEnd()) {
        const sjis::CharRef ref = cursor.Next();
        const std::size_t before = utf8_.size();
        decoder.Append(ref.bytes, utf8_);
        if (utf8_.size() >= sjisOffsets_.size()) sjisOffsets_.resize(utf8_.size() + 1);
        const auto at = static_cast<std::uint32_t>(sjisStart + ref.byteOffset);
        std::fill(sjisOffsets_.begin() + static_cast<std::ptrdiff_t>(before),
                  sjisOffsets_.begin() + static_cast<std::ptrdiff_t>(utf8_.size()), at);
    }
    sjisOffsets_[utf8_.size()] = static_cast<std::uint32_t>(sjisStart + sjis.size());
    sjisOffsets_.resize(utf8_.size() + 1);
}

}  // namespace kiran
