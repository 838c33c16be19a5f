/*
 * Splits a line into parallel tables of byte offsets and character codes, so that a 1-based
 * character position leads to a code, a substring or a layout line without rescanning. Assign must
 * run for a line before the lookups, which read what it stored; substrings are cut by Mid through
 * ByteOffset. The table holds a view, not a copy, so the caller's buffer must stay alive and
 * unchanged meanwhile.
 */
#include "checks/numerals/numeral_text.h"

#include <algorithm>

#include "common/sjis_text.h"
#include "document/layout.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kiran {

void CharTable::Assign(std::string_view text) {
    text_ = text;
    if (offsets_.size() < text.size()) {
        // Sized by bytes, a table fits any line without counting it first; a
        // very long line is counted, since its bytes can be twice its characters.
        constexpr std::size_t kCountedLineBytes = std::size_t{1} << 20;
        const std::size_t needed =
            text.size() > kCountedLineBytes ? sjis::CharCount(text) : text.size();
        // The tables never shrink and keep old entries behind the current line, so length_, not
        // the vector size, bounds every read.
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
        // A lead byte that ends the text has no second byte and counts as a one-byte character.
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

int CharTable::NextDigit(int pos, bool halfWidthToo) const {
    // Most characters are no digits: eight codes are tried at once.
    constexpr std::uint16_t kWideZero = 0x824F;
    const auto isDigit = [halfWidthToo](std::uint16_t code) {
        // The cast wraps codes below the base to large values, so one comparison tests both ends:
        // 0x824E gives 0xFFFF, 0x8258 gives 9.
        return static_cast<std::uint16_t>(code - kWideZero) <= 9 ||
               (halfWidthToo && static_cast<std::uint16_t>(code - '0') <= 9);
    };
    std::size_t at = static_cast<std::size_t>(std::max(pos, 1) - 1);
    const auto length = static_cast<std::size_t>(length_);
    const std::uint16_t* codes = codes_.data();
#if defined(__SSE2__)
    const __m128i wideZero = _mm_set1_epi16(static_cast<short>(kWideZero));
    const __m128i halfZero = _mm_set1_epi16(halfWidthToo ? '0' : 0);
    const __m128i nine = _mm_set1_epi16(9);
    const __m128i zero = _mm_setzero_si128();
    for (; at + 8 <= length; at += 8) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(codes + at));
        // (code - base) <= 9, unsigned: the saturated difference to 9 is zero.
        __m128i digits =
            _mm_cmpeq_epi16(_mm_subs_epu16(_mm_sub_epi16(block, wideZero), nine), zero);
        if (halfWidthToo) {
            digits = _mm_or_si128(
                digits,
                _mm_cmpeq_epi16(_mm_subs_epu16(_mm_sub_epi16(block, halfZero), nine), zero));
        }
        // `at` stays at the block's start; the loop below finds the exact digit and also handles
        // the last codes, fewer than eight.
        if (_mm_movemask_epi8(digits) != 0) break;
    }
#endif
    for (; at < length; ++at) {
        if (isDigit(codes[at])) return static_cast<int>(at) + 1;
    }
    return length_ + 1;
}

std::size_t CharTable::ByteOffset(int pos) const {
    if (pos < 1) return 0;
    return pos <= Length() ? offsets_[pos - 1] : text_.size();
}

std::string_view CharTable::At(int pos) const { return Mid(pos, 1); }

std::string_view CharTable::Mid(int pos, int count) const {
    if (count <= 0 || pos > Length()) return {};
    const int first = std::max(pos, 1);
    // The end counts from the unclipped `pos`: position -1 with count 3 yields only character 1.
    const int end = std::min(pos + count, Length() + 1);
    if (end <= first) return {};
    const std::size_t from = ByteOffset(first);
    return text_.substr(from, ByteOffset(end) - from);
}

std::string CharTable::Before(int pos, int count, int first) const {
    // With pos 3, count 6 and first 1, four blanks precede characters 1 and 2.
    const int from = std::max(pos - count, first);
    std::string out(static_cast<std::size_t>(count - (pos - from)), ' ');
    out.append(Mid(from, pos - from));
    return out;
}

std::int32_t CharLayoutLines::operator()(int pos) const {
    // Adding `from` turns an offset in the table's text into one in the whole line, which the span
    // is measured in.
    return LineSpan{first, last, carry}.At(from + text->ByteOffset(pos));
}

}  // namespace kiran
