#include "listing/visible_controls.h"

#include <algorithm>
#include <array>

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

}  // namespace

std::string_view ControlPicture(unsigned char byte) {
    const auto& picture = kPictures[byte == 0x7F ? 32 : byte & 0x1F];
    return {picture.data(), picture.size()};
}

void ShowControls(std::string& text, std::size_t from) {
    const auto shown = [](char c) { return IsShownControl(static_cast<unsigned char>(c)); };
    const auto first =
        std::find_if(text.begin() + static_cast<std::ptrdiff_t>(from), text.end(), shown);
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
