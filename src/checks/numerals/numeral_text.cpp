#include "checks/numerals/numeral_text.h"

#include <algorithm>

#include "common/sjis_text.h"

namespace kiran {

void CharTable::Assign(std::string_view text) {
    text_ = text;
    offsets_.clear();
    codes_.clear();
    // Counted first: growing by doubling would hold up to twice the tables of
    // a long line (50 MB in one line are 25 million characters).
    const std::size_t chars = sjis::CharCount(text);
    offsets_.reserve(chars);
    codes_.reserve(chars);
    sjis::CharCursor cursor(text);
    while (!cursor.AtEnd()) {
        const sjis::CharRef ch = cursor.Next();
        offsets_.push_back(static_cast<std::uint32_t>(ch.byteOffset));
        codes_.push_back(ch.Code());
    }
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
