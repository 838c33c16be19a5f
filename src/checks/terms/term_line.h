// A line of Windows-31J text in UTF-8 for the analyser, with the way back
// from each UTF-8 byte to the Windows-31J byte it came from.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kiran {

class SjisDecoder;

class Utf8Line {
  public:
    // Decodes `sjis` (a part of a line starting at byte `sjisStart` of it).
    void Assign(std::string_view sjis, std::size_t sjisStart, SjisDecoder& decoder);

    const std::string& Text() const { return utf8_; }
    // Byte offset in the Windows-31J line of the character whose UTF-8 form
    // starts at byte `utf8Offset` (the line's end for Text().size()).
    std::size_t SjisByteOf(std::size_t utf8Offset) const { return sjisOffsets_[utf8Offset]; }

  private:
    std::string utf8_;
    std::vector<std::uint32_t> sjisOffsets_;  // one per UTF-8 byte, and one for the end
};

}  // namespace kiran
