// Conversion between Windows-31J bytes and UTF-8, through ICU.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct UConverter;

namespace kiran {

// Windows-31J to UTF-8 for display and output; undecodable bytes become U+FFFD.
std::string SjisToUtf8(std::string_view sjis);

// Code points (as the claims analysis keeps its words) to UTF-8.
std::string CodePointsToUtf8(std::u32string_view text);

// Windows-31J to UTF-8 like SjisToUtf8 for a writer that decodes row after
// row: it opens its converters once and remembers each character it has
// decoded, so a row costs table look-ups instead of two ICU conversions.
class SjisDecoder {
  public:
    SjisDecoder();
    ~SjisDecoder();
    SjisDecoder(const SjisDecoder&) = delete;
    SjisDecoder& operator=(const SjisDecoder&) = delete;

    // Appends the UTF-8 of `sjis` to `utf8`.
    void Append(std::string_view sjis, std::string& utf8);

  private:
    struct ConverterCloser {
        void operator()(UConverter* converter) const;
    };
    struct Utf8Char {
        static constexpr std::uint8_t kUnknown = 0;
        static constexpr std::uint8_t kUseIcu = 0xFF;
        char bytes[3] = {};
        std::uint8_t length = kUnknown;
    };
    Utf8Char Learn(std::string_view sjisChar);

    std::unique_ptr<UConverter, ConverterCloser> from_;
    std::unique_ptr<UConverter, ConverterCloser> to_;
    std::u16string wide_;
    std::array<Utf8Char, 256> singles_{};
    std::vector<Utf8Char> pairs_;  // by lead byte * 256 + trail byte, made on first use
    // Bytes 0x00..0x7F decode to themselves (learned with the table): a run
    // of them is copied as it stands.
    bool asciiAsIs_ = false;
};

// UTF-8 to Windows-31J; characters the code page lacks become "?".
// Used for the program's own texts (written in UTF-8 in the sources) and for
// file names, which this platform keeps in UTF-8.
std::string Utf8ToSjis(std::string_view utf8);

// Short name for the program's own texts: Sj("【書類名】").
inline std::string Sj(std::string_view utf8) { return Utf8ToSjis(utf8); }

}  // namespace kiran
