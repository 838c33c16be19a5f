/*
 * Splits a line in two stages: a quick byte search turns away lines without bracket bytes, then a
 * walk by characters fixes the positions, since the search can also hit bytes that straddle two
 * characters. The parts are views, so the line's bytes must outlive them. The blank count is a
 * separate step for the part before 【.
 */
#include "document/heading.h"

#include "common/sjis_text.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kiran {

namespace {

// Whether the bytes of 【 or 】 occur anywhere, on a character boundary or not:
// most lines have neither, and this test is much cheaper than walking the
// characters. Both share their first byte; sixteen byte pairs are tried at once.
bool MayHoldBracket(std::string_view line) {
    static_assert(kOpenBracket[0] == kCloseBracket[0]);
    const auto* bytes = reinterpret_cast<const unsigned char*>(line.data());
    const std::size_t size = line.size();
    const auto lead = static_cast<unsigned char>(kOpenBracket[0]);
    const auto open = static_cast<unsigned char>(kOpenBracket[1]);
    const auto close = static_cast<unsigned char>(kCloseBracket[1]);
    std::size_t at = 0;
#if defined(__SSE2__)
    const __m128i leads = _mm_set1_epi8(static_cast<char>(lead));
    const __m128i opens = _mm_set1_epi8(static_cast<char>(open));
    const __m128i closes = _mm_set1_epi8(static_cast<char>(close));
    // Reads 17 bytes from `from`; bit i of the mask is set when bytes i and i + 1 form a bracket.
    const auto pairAt = [&](std::size_t from) {
        const __m128i first = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + from));
        const __m128i second = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + from + 1));
        const __m128i pairs = _mm_and_si128(
            _mm_cmpeq_epi8(first, leads),
            _mm_or_si128(_mm_cmpeq_epi8(second, opens), _mm_cmpeq_epi8(second, closes)));
        return _mm_movemask_epi8(pairs) != 0;
    };
    if (size >= 17) {
        // Size 33 is covered by the windows at 0 and 16; size 40 needs one more at 23, for the
        // pairs starting at 23 to 38.
        for (; at + 17 <= size; at += 16) {
            if (pairAt(at)) return true;
        }
        // The last pairs, in one window that overlaps the ones tried.
        return at + 1 < size && pairAt(size - 17);
    }
#endif
    for (; at + 1 < size; ++at) {
        if (bytes[at] == lead && (bytes[at + 1] == open || bytes[at + 1] == close)) return true;
    }
    return false;
}

}  // namespace

HeadingSplit SplitHeading(std::string_view line) {
    HeadingSplit split;
    if (!MayHoldBracket(line)) return split;
    // The walk that finds which bracket bytes start characters.
    const auto* bytes = reinterpret_cast<const unsigned char*>(line.data());
    const std::size_t size = line.size();
    const auto lead = static_cast<unsigned char>(kOpenBracket[0]);
    const auto open = static_cast<unsigned char>(kOpenBracket[1]);
    const auto close = static_cast<unsigned char>(kCloseBracket[1]);
    // Ends once both first positions are known. In the bytes 83 81 79 the walk takes 83 81 as one
    // character, so 81 79 is no 【 there.
    for (std::size_t at = 0; at < size && (split.openPos == 0 || split.closePos == 0);) {
        // A lead byte that ends the line is stepped over alone, so `at + 1` stays inside the line
        // below.
        if (!sjis::IsLeadByte(bytes[at]) || at + 1 >= size) {
            ++at;
            continue;
        }
        if (bytes[at] == lead) {
            if (split.openPos == 0 && bytes[at + 1] == open) split.openPos = at + 1;
            if (split.closePos == 0 && bytes[at + 1] == close) split.closePos = at + 1;
        }
        at += 2;
    }
    // "1【A】B" has openPos 2 and closePos 5, so the name starts at offset 3 with length 1 and the
    // rest at offset 6. With 】 first, the parts stay empty.
    if (split.IsTag()) {
        split.headBefore = line.substr(0, split.openPos - 1);
        split.headName = line.substr(split.openPos + 1, split.closePos - split.openPos - 2);
        split.headAfter = line.substr(split.closePos + 1);
    }
    return split;
}

BlankCount CountLeadingBlanks(std::string_view headBefore) {
    BlankCount count;
    sjis::CharCursor cursor(headBefore);
    while (!cursor.AtEnd()) {
        const sjis::CharRef ch = cursor.Next();
        if (ch.bytes == " ") {
            count.units += 1;
        } else if (ch.bytes == sjis::kWideBlank) {
            count.units += 2;
        } else {
            count.stopChar = ch.bytes;
            break;
        }
    }
    return count;
}

}  // namespace kiran
