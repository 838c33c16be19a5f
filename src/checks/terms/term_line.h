// A line of Windows-31J text in UTF-8 for the analyser, with the way back
// from each UTF-8 byte to the Windows-31J byte it came from.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kiran {

class Utf8Line {
  public:
    // Decodes `sjis` (a part of a line starting at byte `sjisStart` of it)
    // character by character, each as SjisToUtf8 decodes it alone.
    void Assign(std::string_view sjis, std::size_t sjisStart);

    const std::string& Text() const { return utf8_; }
    // Byte offset in the Windows-31J line of the character whose UTF-8 form
    // starts at byte `utf8Offset` (the line's end for Text().size()).
    std::size_t SjisByteOf(std::size_t utf8Offset) const { return sjisOffsets_[utf8Offset]; }

  private:
    // What one character decoded to, kept so the next time costs a look-up
    // instead of a conversion.
    struct Known {
        static constexpr std::uint8_t kUnknown = 0;
        static constexpr std::uint8_t kAsk = 0xFF;  // not kept: asked every time
        std::uint8_t length = kUnknown;
        std::array<char, 3> bytes{};
    };
    Known& KnownOf(std::string_view sjisChar);

    std::string utf8_;
    std::vector<std::uint32_t> sjisOffsets_;  // one per UTF-8 byte, and one for the end
    std::array<Known, 256> singles_{};
    std::vector<Known> pairs_;  // by the two bytes' code, made on the first pair
    std::string scratch_;
};

}  // namespace kiran
