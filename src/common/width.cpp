/*
 * Converts Windows-31J text between its single-byte and double-byte forms, and reads and writes
 * numbers in either form. Both width conversions walk the text character by character and share
 * one table for symbols and katakana, while digits and letters are computed from their offset
 * within a code range. Characters without a counterpart pass through unchanged. Number reading
 * builds on this: a tag that is not purely full-width digits is narrowed first and then parsed as
 * ASCII. The functions keep no state between calls.
 */
#include "common/width.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <iterator>
#include <limits>

#include "common/sjis_text.h"

namespace kiran::sjis {
namespace {

// One row ties a double-byte code to the one or two single-byte characters that spell it. For
// example, 0x834B is written as 0xB6 followed by the mark 0xDE, while 0x834A is 0xB6 alone. Both
// directions search the rows from the top, so where codes repeat the first acceptable row wins.
struct WidthPair {
    std::uint16_t wide;    // double-byte code
    unsigned char narrow;  // single-byte code
    unsigned char mark;    // 0, or the voiced mark 0xDE / semi-voiced mark 0xDF after `narrow`
};

// Symbols, Japanese punctuation and katakana; letters and digits are ranges handled in code.
constexpr std::array kPairs = {
    WidthPair{0x8140, 0x20, 0},
    WidthPair{0x8149, '!', 0},
    WidthPair{0x8168, '"', 0},
    WidthPair{0x8194, '#', 0},
    WidthPair{0x8190, '$', 0},
    WidthPair{0x8193, '%', 0},
    WidthPair{0x8195, '&', 0},
    WidthPair{0x8166, '\'', 0},
    WidthPair{0x8169, '(', 0},
    WidthPair{0x816A, ')', 0},
    WidthPair{0x8196, '*', 0},
    WidthPair{0x817B, '+', 0},
    WidthPair{0x8143, ',', 0},
    WidthPair{0x817C, '-', 0},
    WidthPair{0x8144, '.', 0},
    WidthPair{0x815E, '/', 0},
    WidthPair{0x8146, ':', 0},
    WidthPair{0x8147, ';', 0},
    WidthPair{0x8183, '<', 0},
    WidthPair{0x8181, '=', 0},
    WidthPair{0x8184, '>', 0},
    WidthPair{0x8148, '?', 0},
    WidthPair{0x8197, '@', 0},
    WidthPair{0x816D, '[', 0},
    WidthPair{0x818F, '\\', 0},
    WidthPair{0x816E, ']', 0},
    WidthPair{0x814F, '^', 0},
    WidthPair{0x8151, '_', 0},
    WidthPair{0x814D, '`', 0},
    WidthPair{0x816F, '{', 0},
    WidthPair{0x8162, '|', 0},
    WidthPair{0x8170, '}', 0},
    WidthPair{0x8160, '~', 0},
    WidthPair{0x815F, '\\', 0},  // full-width reverse solidus narrows too; ￥ is the wide form
    WidthPair{0x8142, 0xA1, 0},
    WidthPair{0x8175, 0xA2, 0},
    WidthPair{0x8176, 0xA3, 0},
    WidthPair{0x8141, 0xA4, 0},
    WidthPair{0x8145, 0xA5, 0},
    WidthPair{0x814A, 0xDE, 0},
    WidthPair{0x814B, 0xDF, 0},
    WidthPair{0x815B, 0xB0, 0},
    // Katakana in code order.
    WidthPair{0x8340, 0xA7, 0},
    WidthPair{0x8341, 0xB1, 0},
    WidthPair{0x8342, 0xA8, 0},
    WidthPair{0x8343, 0xB2, 0},
    WidthPair{0x8344, 0xA9, 0},
    WidthPair{0x8345, 0xB3, 0},
    WidthPair{0x8346, 0xAA, 0},
    WidthPair{0x8347, 0xB4, 0},
    WidthPair{0x8348, 0xAB, 0},
    WidthPair{0x8349, 0xB5, 0},
    WidthPair{0x834A, 0xB6, 0},
    WidthPair{0x834B, 0xB6, 0xDE},
    WidthPair{0x834C, 0xB7, 0},
    WidthPair{0x834D, 0xB7, 0xDE},
    WidthPair{0x834E, 0xB8, 0},
    WidthPair{0x834F, 0xB8, 0xDE},
    WidthPair{0x8350, 0xB9, 0},
    WidthPair{0x8351, 0xB9, 0xDE},
    WidthPair{0x8352, 0xBA, 0},
    WidthPair{0x8353, 0xBA, 0xDE},
    WidthPair{0x8354, 0xBB, 0},
    WidthPair{0x8355, 0xBB, 0xDE},
    WidthPair{0x8356, 0xBC, 0},
    WidthPair{0x8357, 0xBC, 0xDE},
    WidthPair{0x8358, 0xBD, 0},
    WidthPair{0x8359, 0xBD, 0xDE},
    WidthPair{0x835A, 0xBE, 0},
    WidthPair{0x835B, 0xBE, 0xDE},
    WidthPair{0x835C, 0xBF, 0},
    WidthPair{0x835D, 0xBF, 0xDE},
    WidthPair{0x835E, 0xC0, 0},
    WidthPair{0x835F, 0xC0, 0xDE},
    WidthPair{0x8360, 0xC1, 0},
    WidthPair{0x8361, 0xC1, 0xDE},
    WidthPair{0x8362, 0xAF, 0},
    WidthPair{0x8363, 0xC2, 0},
    WidthPair{0x8364, 0xC2, 0xDE},
    WidthPair{0x8365, 0xC3, 0},
    WidthPair{0x8366, 0xC3, 0xDE},
    WidthPair{0x8367, 0xC4, 0},
    WidthPair{0x8368, 0xC4, 0xDE},
    WidthPair{0x8369, 0xC5, 0},
    WidthPair{0x836A, 0xC6, 0},
    WidthPair{0x836B, 0xC7, 0},
    WidthPair{0x836C, 0xC8, 0},
    WidthPair{0x836D, 0xC9, 0},
    WidthPair{0x836E, 0xCA, 0},
    WidthPair{0x836F, 0xCA, 0xDE},
    WidthPair{0x8370, 0xCA, 0xDF},
    WidthPair{0x8371, 0xCB, 0},
    WidthPair{0x8372, 0xCB, 0xDE},
    WidthPair{0x8373, 0xCB, 0xDF},
    WidthPair{0x8374, 0xCC, 0},
    WidthPair{0x8375, 0xCC, 0xDE},
    WidthPair{0x8376, 0xCC, 0xDF},
    WidthPair{0x8377, 0xCD, 0},
    WidthPair{0x8378, 0xCD, 0xDE},
    WidthPair{0x8379, 0xCD, 0xDF},
    WidthPair{0x837A, 0xCE, 0},
    WidthPair{0x837B, 0xCE, 0xDE},
    WidthPair{0x837C, 0xCE, 0xDF},
    WidthPair{0x837D, 0xCF, 0},
    WidthPair{0x837E, 0xD0, 0},
    WidthPair{0x8380, 0xD1, 0},
    WidthPair{0x8381, 0xD2, 0},
    WidthPair{0x8382, 0xD3, 0},
    WidthPair{0x8383, 0xAC, 0},
    WidthPair{0x8384, 0xD4, 0},
    WidthPair{0x8385, 0xAD, 0},
    WidthPair{0x8386, 0xD5, 0},
    WidthPair{0x8387, 0xAE, 0},
    WidthPair{0x8388, 0xD6, 0},
    WidthPair{0x8389, 0xD7, 0},
    WidthPair{0x838A, 0xD8, 0},
    WidthPair{0x838B, 0xD9, 0},
    WidthPair{0x838C, 0xDA, 0},
    WidthPair{0x838D, 0xDB, 0},
    WidthPair{0x838F, 0xDC, 0},
    WidthPair{0x8392, 0xA6, 0},
    WidthPair{0x8393, 0xDD, 0},
    WidthPair{0x8394, 0xB3, 0xDE},
};

// Writes the lead byte first, as the text stores it. The code must be a double-byte one: a value
// below 0x100 would put a zero byte into the text, which is why callers test for a 0 result from
// WideOf before coming here.
void AppendCode(std::string& out, std::uint16_t code) {
    out.push_back(static_cast<char>(code >> 8));
    out.push_back(static_cast<char>(code & 0xFF));
}

// Double-byte form of one single-byte character, 0 when it has none.
std::uint16_t WideOf(unsigned char narrow, unsigned char mark) {
    // Digits and letters never combine with a voiced mark, so the ranges apply only without one.
    // '5' gives 0x824F + 5 = 0x8254.
    if (mark == 0) {
        if (narrow >= '0' && narrow <= '9')
            return static_cast<std::uint16_t>(0x824F + narrow - '0');
        if (narrow >= 'A' && narrow <= 'Z')
            return static_cast<std::uint16_t>(0x8260 + narrow - 'A');
        if (narrow >= 'a' && narrow <= 'z')
            return static_cast<std::uint16_t>(0x8281 + narrow - 'a');
    }
    for (const WidthPair& pair : kPairs) {
        // The table holds two wide codes for the backslash byte, 0x818F and 0x815F. Excluding
        // 0x815F makes widening give 0x818F wherever the rows stand, so a 0x815F that is narrowed
        // and widened again comes back as 0x818F.
        if (pair.narrow == narrow && pair.mark == mark && pair.wide != 0x815F) return pair.wide;
    }
    return 0;
}

}  // namespace

// Each single byte grows to at most two, so the reserved size is enough for the whole result.
// Double-byte characters are copied as they are.
std::string ToFullWidth(std::string_view text) {
    std::string out;
    out.reserve(text.size() * 2);
    CharCursor cursor(text);
    while (!cursor.AtEnd()) {
        const CharRef ch = cursor.Next();
        if (ch.IsDoubleByte()) {
            out.append(ch.bytes);
            continue;
        }
        const auto narrow = static_cast<unsigned char>(ch.bytes[0]);
        const std::size_t next = ch.byteOffset + 1;
        if (next < text.size()) {
            // The mark is looked at before the base character is written, because the pair may
            // have one wide code: 0xB6 0xDE becomes 0x834B. If the pair has no row, as with 'A'
            // before 0xDE, the base is widened alone and the mark becomes 0x814A on the next
            // round.
            const auto mark = static_cast<unsigned char>(text[next]);
            if (mark == 0xDE || mark == 0xDF) {
                if (const std::uint16_t voiced = WideOf(narrow, mark)) {
                    AppendCode(out, voiced);
                    // Consumes the mark already merged into the wide character; otherwise it would
                    // be written a second time as 0x814A. Neither mark value is a lead byte, so
                    // this step takes exactly one byte.
                    cursor.Next();
                    continue;
                }
            }
        }
        if (const std::uint16_t wide = WideOf(narrow, 0)) {
            AppendCode(out, wide);
        } else {
            // Control characters and a lone lead byte at the end of the text have no wide form and
            // stay as they are.
            out.append(ch.bytes);
        }
    }
    return out;
}

// The result is never longer than the input, since a double-byte character becomes one byte, or
// two when it carries a voiced mark.
std::string ToHalfWidth(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    CharCursor cursor(text);
    while (!cursor.AtEnd()) {
        const CharRef ch = cursor.Next();
        if (!ch.IsDoubleByte()) {
            out.append(ch.bytes);
            continue;
        }
        const std::uint16_t code = ch.Code();
        if (IsWideDigitCode(code)) {
            out.push_back(static_cast<char>('0' + code - 0x824F));
        } else if (code >= 0x8260 && code <= 0x8279) {
            out.push_back(static_cast<char>('A' + code - 0x8260));
        } else if (code >= 0x8281 && code <= 0x829A) {
            out.push_back(static_cast<char>('a' + code - 0x8281));
        } else {
            bool found = false;
            for (const WidthPair& pair : kPairs) {
                if (pair.wide == code) {
                    out.push_back(static_cast<char>(pair.narrow));
                    // The mark follows its base, the order ToFullWidth expects when it joins them
                    // again.
                    if (pair.mark != 0) out.push_back(static_cast<char>(pair.mark));
                    found = true;
                    break;
                }
            }
            // Kanji and hiragana have no row, so their two bytes are kept.
            if (!found) out.append(ch.bytes);
        }
    }
    return out;
}

// Reads an optional sign and then ASCII digits, stopping at the first other character; without
// digits the result is 0. Blanks are skipped even after the sign and between digits, so "- 1 2x"
// gives -12. Full-width digits are not recognised here and must be narrowed beforehand.
std::int32_t LeadingNumber(std::string_view text) {
    std::size_t i = 0;
    auto skipBlanks = [&] {
        while (i < text.size() &&
               (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r'))
            ++i;
    };
    skipBlanks();
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        ++i;
    }
    std::int64_t value = 0;
    for (;; ++i) {
        skipBlanks();
        if (i >= text.size() || text[i] < '0' || text[i] > '9') break;
        value = value * 10 + (text[i] - '0');
        // Clamping after every digit keeps the next multiplication by ten well inside 64 bits,
        // however many digits follow. A negative number therefore bottoms out at -2147483647.
        if (value > std::numeric_limits<std::int32_t>::max()) {
            value = std::numeric_limits<std::int32_t>::max();
        }
    }
    return static_cast<std::int32_t>(negative ? -value : value);
}

std::int32_t TagNumber(std::string_view text) {
    // Tags are read by the hundred thousand: full-width digits alone (０１２３),
    // the usual tag, are read as they stand.
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    std::int64_t value = 0;
    std::size_t at = 0;
    for (; at + 1 < text.size(); at += 2) {
        // The bytes are read as unsigned so that a lead byte such as 0x82 is not sign-extended
        // when the code is put together.
        const auto code = static_cast<std::uint16_t>(bytes[at] << 8 | bytes[at + 1]);
        if (!IsWideDigitCode(code)) break;
        value = std::min<std::int64_t>(value * 10 + (code - 0x824F),
                                       std::numeric_limits<std::int32_t>::max());
    }
    // The fast result counts only if the digit pairs used up the entire text. Empty text, an odd
    // byte left over or any other character falls through to the general reader, which starts
    // again from the beginning.
    if (at > 0 && at == text.size()) return static_cast<std::int32_t>(value);
    // Narrowing first lets mixed widths and a full-width sign be read too: 0x817C 0x8254 becomes
    // "-5" and gives -5.
    return LeadingNumber(ToHalfWidth(text));
}

std::string NumText(std::int64_t value) { return std::to_string(value); }

std::string WideNumText(std::int64_t value) {
    // The longest 64-bit value takes 20 characters including its sign, so 24 always suffice.
    // to_chars adds no terminator, hence the loop runs to the returned end pointer.
    char digits[24];
    const auto [end, error] = std::to_chars(std::begin(digits), std::end(digits), value);
    std::string wide;
    wide.reserve(2 * static_cast<std::size_t>(end - digits));
    for (const char* digit = digits; digit != end; ++digit) {
        if (*digit >= '0' && *digit <= '9') {
            AppendCode(wide, static_cast<std::uint16_t>(0x824F + (*digit - '0')));
        } else {
            // The minus becomes 0x817C, so -12 is written as 0x817C 0x8250 0x8251, two bytes for
            // every character as reserved.
            wide += ToFullWidth(std::string_view(digit, 1));  // the minus sign
        }
    }
    return wide;
}

}  // namespace kiran::sjis
