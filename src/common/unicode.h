// Conversion between Windows-31J bytes and UTF-8, through ICU.
#pragma once

#include <memory>
#include <string>
#include <string_view>

struct UConverter;

namespace kiran {

// Windows-31J to UTF-8 for display and output; undecodable bytes become U+FFFD.
std::string SjisToUtf8(std::string_view sjis);

// Windows-31J to UTF-8 like SjisToUtf8, with its converters opened once: a
// writer that decodes row after row would otherwise spend more on opening
// converters than on decoding.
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
    std::unique_ptr<UConverter, ConverterCloser> from_;
    std::unique_ptr<UConverter, ConverterCloser> to_;
    std::u16string wide_;
};

// UTF-8 to Windows-31J; characters the code page lacks become "?".
// Used for the program's own texts (written in UTF-8 in the sources) and for
// file names, which this platform keeps in UTF-8.
std::string Utf8ToSjis(std::string_view utf8);

// Short name for the program's own texts: Sj("【書類名】").
inline std::string Sj(std::string_view utf8) { return Utf8ToSjis(utf8); }

}  // namespace kiran
