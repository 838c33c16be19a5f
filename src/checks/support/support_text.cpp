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
    wide[0x7E] = 0x8160;
    return wide;
}

const std::array<char16_t, 128>& WideAscii() {
    static const std::array<char16_t, 128> table = MakeWideAscii();
    return table;
}

}  // namespace

void NormalizeCodes(std::string_view sjis, SjisCodes& codes,
                    std::vector<std::uint32_t>* byteOffsets) {
    codes.clear();
    if (byteOffsets != nullptr) byteOffsets->clear();
    const std::array<char16_t, 128>& wide = WideAscii();
    for (std::size_t at = 0; at < sjis.size();) {
        const std::size_t length = sjis::CharByteLength(sjis, at);
        char16_t code =
            length == 2 ? sjis::CharCode(sjis.substr(at, 2)) : static_cast<unsigned char>(sjis[at]);
        const std::size_t start = at;
        at += length;
        if (code == 0x20 || code == 0x09 || code == 0x8140) continue;
        if (code >= 0x21 && code <= 0x7E) code = wide[code];
        codes.push_back(code);
        if (byteOffsets != nullptr) byteOffsets->push_back(static_cast<std::uint32_t>(start));
    }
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
        if (c > 0xFF) bytes.push_back(static_cast<char>(c >> 8));
        bytes.push_back(static_cast<char>(c & 0xFF));
    }
    return bytes;
}

}  // namespace kiran
