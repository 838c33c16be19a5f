/*
 * Turns Windows-31J text into a sequence of 16-bit codes in which ASCII is full-width and blanks
 * are gone, so that different writings compare equal. CodesOf brings UTF-8 constants into the same
 * form, and BytesOf packs codes back into bytes.
 */
#include "checks/support/support_text.h"

#include <array>

#include "common/sjis_text.h"
#include "common/unicode.h"
#include "common/width.h"

namespace kiran {
namespace {

// Full-width code of each ASCII character 0x21 to 0x7E; the tilde is read as
// the wave dash 「～」 that ranges are written with.
std::array<char16_t, 128> MakeWideAscii() {
    std::array<char16_t, 128> wide{};
    for (unsigned c = 0x21; c <= 0x7E; ++c) {
        const std::string one(1, static_cast<char>(c));
        const std::string full = sjis::ToFullWidth(one);
        wide[c] = full.size() == 2 ? sjis::CharCode(full) : static_cast<char16_t>(c);
    }
    // Set after the loop, since the loop has already filled this entry with the converted tilde.
    wide[0x7E] = 0x8160;
    return wide;
}

const std::array<char16_t, 128>& WideAscii() {
    static const std::array<char16_t, 128> table = MakeWideAscii();
    return table;
}

}  // namespace

// byteOffsets, when given, holds for each kept code the byte where its character began: with Ａ, an
// ASCII space and Ｂ the offsets are 0 and 3.
void NormalizeCodes(std::string_view sjis, SjisCodes& codes,
                    std::vector<std::uint32_t>* byteOffsets) {
    // Written in place: a line is read once per pass, and most of its
    // characters are kept.
    codes.resize(sjis.size());
    if (byteOffsets != nullptr) byteOffsets->resize(sjis.size());
    const std::array<char16_t, 128>& wide = WideAscii();
    const auto* bytes = reinterpret_cast<const unsigned char*>(sjis.data());
    const std::size_t size = sjis.size();
    std::size_t kept = 0;
    for (std::size_t at = 0; at < size;) {
        const unsigned char lead = bytes[at];
        const std::size_t start = at;
        char16_t code = lead;
        // A lead byte at the very end has no second byte to read, so it is kept as a one-byte
        // code.
        if (sjis::IsLeadByte(lead) && at + 1 < size) {
            code = static_cast<char16_t>((lead << 8) | bytes[at + 1]);
            at += 2;
            if (code == 0x8140) continue;
        } else {
            ++at;
            if (code == 0x20 || code == 0x09) continue;
            if (code >= 0x21 && code <= 0x7E) code = wide[code];
        }
        // A character takes at least one byte, so `kept` cannot pass `at` and the write stays
        // within the size set above.
        codes[kept] = code;
        if (byteOffsets != nullptr) (*byteOffsets)[kept] = static_cast<std::uint32_t>(start);
        ++kept;
    }
    codes.resize(kept);
    if (byteOffsets != nullptr) byteOffsets->resize(kept);
}

SjisCodes CodesOf(std::string_view utf8) {
    SjisCodes codes;
    NormalizeCodes(Utf8ToSjis(utf8), codes);
    return codes;
}

std::string BytesOf(std::u16string_view codes) {
    std::string bytes;
    bytes.reserve(codes.size() * 2);
    for (const char16_t c : codes) {
        // Codes above 0xFF came from two bytes and are split again, 0x8160 into 81 60. Blanks
        // dropped by NormalizeCodes do not come back.
        if (c > 0xFF) bytes.push_back(static_cast<char>(c >> 8));
        bytes.push_back(static_cast<char>(c & 0xFF));
    }
    return bytes;
}

}  // namespace kiran
