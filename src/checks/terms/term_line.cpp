#include "checks/terms/term_line.h"

#include "common/sjis_text.h"
#include "common/unicode.h"

namespace kiran {

void Utf8Line::Assign(std::string_view sjis, std::size_t sjisStart, SjisDecoder& decoder) {
    utf8_.clear();
    sjisOffsets_.clear();
    sjis::CharCursor cursor(sjis);
    while (!cursor.AtEnd()) {
        const sjis::CharRef ref = cursor.Next();
        const std::size_t before = utf8_.size();
        decoder.Append(ref.bytes, utf8_);
        sjisOffsets_.insert(sjisOffsets_.end(), utf8_.size() - before,
                            static_cast<std::uint32_t>(sjisStart + ref.byteOffset));
    }
    sjisOffsets_.push_back(static_cast<std::uint32_t>(sjisStart + sjis.size()));
}

}  // namespace kiran
