#include "listing/visible_controls.h"

#include <algorithm>
#include <array>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kiran {
namespace {

// U+2400 to U+241F picture the C0 controls in order; U+2421 pictures DEL.
constexpr std::array<char, 3> PictureBytes(unsigned char byte) {
    const unsigned code = byte == 0x7F ? 0x2421u : 0x2400u + byte;
    return {static_cast<char>(0xE0 | (code >> 12)), static_cast<char>(0x80 | ((code >> 6) & 0x3F)),
            static_cast<char>(0x80 | (code & 0x3F))};
}

constexpr std::array<std::array<char, 3>, 33> kPictures = [] {
    std::array<std::array<char, 3>, 33> pictures{};
    for (unsigned char byte = 0; byte < 0x20; ++byte) pictures[byte] = PictureBytes(byte);
    pictures[32] = PictureBytes(0x7F);
    return pictures;
}();

// The first byte from `from` on below a blank or DEL, which every shown
// control is; text.size() when none is. Sixteen bytes are tried at once, as
// the usual row holds none.
std::size_t FirstControlCandidate(std::string_view text, std::size_t from) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t size = text.size();
    std::size_t at = from;
#if defined(__SSE2__)
    // Signed compares: bytes from 0x80 on are negative, below a blank too,
    // so they are taken apart from the ASCII controls with a second test.
    const __m128i blank = _mm_set1_epi8(0x20);
    const __m128i del = _mm_set1_epi8(0x7F);
    const __m128i zero = _mm_setzero_si128();
    for (; at + 16 <= size; at += 16) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + at));
        const __m128i ascii = _mm_cmpgt_epi8(block, _mm_set1_epi8(-1));
        const __m128i below = _mm_and_si128(ascii, _mm_cmplt_epi8(block, blank));
        const __m128i found = _mm_or_si128(below, _mm_cmpeq_epi8(block, del));
        if (_mm_movemask_epi8(_mm_cmpeq_epi8(found, zero)) != 0xFFFF) return at;
    }
#endif
    for (; at < size; ++at) {
        if (bytes[at] < 0x20 || bytes[at] == 0x7F) return at;
    }
    return size;
}

}  // namespace

std::string_view ControlPicture(unsigned char byte) {
    const auto& picture = kPictures[byte == 0x7F ? 32 : byte & 0x1F];
    return {picture.data(), picture.size()};
}

void ShowControls(std::string& text, std::size_t from) {
    const auto shown = [](char c) { return IsShownControl(static_cast<unsigned char>(c)); };
    const std::size_t at = FirstControlCandidate(text, from);
    if (at == text.size()) return;
    const auto first =
        std::find_if(text.begin() + static_cast<std::ptrdiff_t>(at), text.end(), shown);
    // The usual row holds none: nothing is copied then.
    if (first == text.end()) return;
    std::string tail;
    tail.reserve(static_cast<std::size_t>(text.end() - first) + 8);
    for (auto it = first; it != text.end(); ++it) {
        if (shown(*it)) {
            tail.append(ControlPicture(static_cast<unsigned char>(*it)));
        } else {
            tail.push_back(*it);
        }
    }
    text.erase(first, text.end());
    text.append(tail);
}

}  // namespace kiran
