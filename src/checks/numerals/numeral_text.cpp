#include "checks/numerals/numeral_text.h"

#include <algorithm>

#include "common/sjis_text.h"

namespace kiran {

void CharTable::Assign(std::string_view text) {
    text_ = text;
    if (offsets_.size() < text.size()) {
        // Sized by bytes, a table fits any line without counting it first; a
        // very long line is counted, since its bytes can be twice its characters.
        constexpr std::size_t kCountedLineBytes = std::size_t{1} << 20;
        const std::size_t needed =
            text.size() > kCountedLineBytes ? sjis::CharCount(text) : text.size();
        if (offsets_.size() < needed) {
            offsets_.resize(needed);
            codes_.resize(needed);
        }
    }
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t size = text.size();
    std::size_t count = 0;
    for (std::size_t at = 0; at < size; ++count) {
        offsets_[count] = static_cast<std::uint32_t>(at);
        if (sjis::IsLeadByte(bytes[at]) && at + 1 < size) {
            codes_[count] = static_cast<std::uint16_t>(bytes[at] << 8 | bytes[at + 1]);
            at += 2;
        } else {
            codes_[count] = bytes[at];
            at += 1;
        }
    }
    length_ = static_cast<int>(count);
}

std::size_t CharTable::ByteOffset(int pos) const {
    if (pos < 1) return 0;
    return pos <= Length() ? offsets_[pos - 1] : text_.size();
}

std::string_view CharTable::At(int pos) const { return Mid(pos, 1); }

std::string_view CharTable::Mid(int pos, int count) const {
    if (count <= 0 || pos > Length()) return {};
    const int first = std::max(pos, 1);
    const int end = std::min(pos + count, Length() + 1);
    if (end <= first) return {};
    const std::size_t from = ByteOffset(first);
    return text_.substr(from, ByteOffset(end) - from);
}

std::string CharTable::Before(int pos, int count, int first) const {
    const int from = std::max(pos - count, first);
    std::string out(static_cast<std::size_t>(count - (pos - from)), ' ');
    out.append(Mid(from, pos - from));
    return out;
}

}  // namespace kiran
