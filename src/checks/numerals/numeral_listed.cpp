#include "checks/numerals/numeral_listed.h"

#include <algorithm>

#include "checks/numerals/numeral_chars.h"
#include "common/sjis_text.h"

namespace kiran {

ListedNumerals::ListedNumerals(const std::vector<NumeralEntry>& entries) {
    for (const NumeralEntry& entry : entries) {
        if (entry.numeral.empty()) continue;
        numerals_.insert(entry.numeral);
        if (!entry.name.empty()) {
            std::vector<std::uint16_t> codes;
            sjis::CharCursor cursor(entry.name);
            while (!cursor.AtEnd()) codes.push_back(cursor.Next().Code());
            nameCodes_.push_back(std::move(codes));
            const std::size_t chars = sjis::CharCount(entry.name);
            const std::uint16_t last = sjis::CharCode(sjis::CharsFrom(entry.name, chars - 1));
            if (last >= 0x829F && last <= 0x82F1) hiraganaNames_.push_back(entry.name);
            if ((last >= 0x8260 && last <= 0x829A) || (last >= 0x839F && last <= 0x83D6) ||
                (last >= 'A' && last <= 'Z') || (last >= 'a' && last <= 'z')) {
                latinNames_ = true;
            }
        }
        const std::string_view numeral = entry.numeral;
        std::size_t digitBytes = 0;
        while (digitBytes + 1 < numeral.size() &&
               IsWideDigitCode(sjis::CharCode(numeral.substr(digitBytes, 2)))) {
            digitBytes += 2;
        }
        if (digitBytes > 0) digits_.insert(numeral.substr(0, digitBytes));
        const std::size_t chars = sjis::CharCount(numeral);
        lastCodes_.set(sjis::CharCode(sjis::CharsFrom(numeral, chars - 1)));
        lengths_ |= std::uint64_t{1} << std::min<std::size_t>(chars, 63);
        maxChars_ = std::max(maxChars_, static_cast<int>(chars));
    }
}

bool ListedNumerals::NameEndsWith(const std::vector<std::uint16_t>& word) const {
    for (const std::vector<std::uint16_t>& name : nameCodes_) {
        // The size test keeps the iterator from moving before the start of a shorter name.
        if (name.size() >= word.size() &&
            std::equal(word.begin(), word.end(),
                       name.end() - static_cast<std::ptrdiff_t>(word.size()))) {
            return true;
        }
    }
    return false;
}

bool ListedNumerals::HiraganaNameBefore(const CharTable& text, int end) const {
    const std::string_view bytes = text.Text();
    const std::size_t endByte = text.ByteOffset(end);
    for (const std::string_view name : hiraganaNames_) {
        if (name.size() <= endByte && bytes.substr(endByte - name.size(), name.size()) == name) {
            return true;
        }
    }
    return false;
}

int ListedNumerals::LongestAt(const CharTable& text, int pos) const {
    // Numerals are a few characters long, so this is a handful of look-ups.
    for (int length = std::min(maxChars_, text.Length() - pos + 1); length >= 1; --length) {
        if (IsAnyDigitCode(text.CodeAt(pos + length))) continue;
        if ((lengths_ >> std::min(length, 63) & 1U) == 0) continue;
        if (!lastCodes_.test(text.CodeAt(pos + length - 1))) continue;
        if (Contains(text.Mid(pos, length))) return length;
    }
    return 0;
}

}  // namespace kiran
