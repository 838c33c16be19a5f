#include "common/unicode.h"

#include <unicode/ucnv.h>
#include <unicode/ucnv_err.h>

#include "common/sjis_text.h"

#include <cstring>
#include <memory>
#include <vector>

namespace kiran {
namespace {

constexpr const char* kSjisName = "windows-31j";

struct ConverterCloser {
    void operator()(UConverter* converter) const { ucnv_close(converter); }
};
using ConverterPtr = std::unique_ptr<UConverter, ConverterCloser>;

ConverterPtr OpenConverter(const char* name) {
    UErrorCode status = U_ZERO_ERROR;
    ConverterPtr converter(ucnv_open(name, &status));
    if (U_FAILURE(status)) return nullptr;
    return converter;
}

std::u16string ToUtf16(UConverter* from, std::string_view bytes) {
    std::u16string out(bytes.size() + 1, u'\0');
    UErrorCode status = U_ZERO_ERROR;
    int32_t length = ucnv_toUChars(from, out.data(), static_cast<int32_t>(out.size()), bytes.data(),
                                   static_cast<int32_t>(bytes.size()), &status);
    if (status == U_BUFFER_OVERFLOW_ERROR) {
        status = U_ZERO_ERROR;
        out.assign(static_cast<std::size_t>(length) + 1, u'\0');
        length = ucnv_toUChars(from, out.data(), static_cast<int32_t>(out.size()), bytes.data(),
                               static_cast<int32_t>(bytes.size()), &status);
    }
    if (U_FAILURE(status)) return {};
    out.resize(static_cast<std::size_t>(length));
    return out;
}

std::string FromUtf16(UConverter* to, const std::u16string& text) {
    std::string out(text.size() * 3 + 1, '\0');
    UErrorCode status = U_ZERO_ERROR;
    int32_t length = ucnv_fromUChars(to, out.data(), static_cast<int32_t>(out.size()), text.data(),
                                     static_cast<int32_t>(text.size()), &status);
    if (status == U_BUFFER_OVERFLOW_ERROR) {
        status = U_ZERO_ERROR;
        out.assign(static_cast<std::size_t>(length) + 1, '\0');
        length = ucnv_fromUChars(to, out.data(), static_cast<int32_t>(out.size()), text.data(),
                                 static_cast<int32_t>(text.size()), &status);
    }
    if (U_FAILURE(status)) return {};
    out.resize(static_cast<std::size_t>(length));
    return out;
}

// Opening a converter takes ICU's process-wide lock on its cache of converter
// data: files checked side by side on many threads would queue on it for
// every conversion of a word. Each thread opens the converters it needs once
// and keeps them; every conversion resets its converter, so nothing carries
// over from one text to the next.
struct ThreadConverters {
    ConverterPtr sjisDecoder = OpenConverter(kSjisName);
    ConverterPtr utf8Encoder = OpenConverter("UTF-8");
    ConverterPtr utf8Decoder = OpenConverter("UTF-8");
    ConverterPtr sjisEncoder = SubstitutingQuestionMark(OpenConverter(kSjisName));

    static ConverterPtr SubstitutingQuestionMark(ConverterPtr converter) {
        if (converter) {
            UErrorCode status = U_ZERO_ERROR;
            ucnv_setSubstChars(converter.get(), "?", 1, &status);
        }
        return converter;
    }
};

ThreadConverters& ConvertersOfThisThread() {
    thread_local ThreadConverters converters;
    return converters;
}

// Decodes `sjis` through ICU and appends the UTF-8; `wide` is a reusable buffer.
void AppendDecoded(UConverter* from, UConverter* to, std::u16string& wide, std::string_view sjis,
                   std::string& utf8) {
    if (sjis.empty()) return;
    if (from == nullptr || to == nullptr) {
        utf8.append(sjis);
        return;
    }
    // ucnv_toUChars and ucnv_fromUChars reset their converter, so no state
    // carries over from the previous text.
    if (wide.size() < sjis.size() + 1) wide.resize(sjis.size() + 1);
    UErrorCode status = U_ZERO_ERROR;
    int32_t wideLength = ucnv_toUChars(from, wide.data(), static_cast<int32_t>(wide.size()),
                                       sjis.data(), static_cast<int32_t>(sjis.size()), &status);
    if (status == U_BUFFER_OVERFLOW_ERROR) {
        wide.resize(static_cast<std::size_t>(wideLength) + 1);
        status = U_ZERO_ERROR;
        wideLength = ucnv_toUChars(from, wide.data(), static_cast<int32_t>(wide.size()),
                                   sjis.data(), static_cast<int32_t>(sjis.size()), &status);
    }
    if (U_FAILURE(status)) return;
    const std::size_t start = utf8.size();
    const std::size_t room = static_cast<std::size_t>(wideLength) * 3 + 1;
    utf8.resize(start + room);
    status = U_ZERO_ERROR;
    const int32_t length = ucnv_fromUChars(to, utf8.data() + start, static_cast<int32_t>(room),
                                           wide.data(), wideLength, &status);
    if (U_FAILURE(status)) {
        utf8.resize(start);
        return;
    }
    utf8.resize(start + static_cast<std::size_t>(length));
    // The decoder substitutes U+FFFD (or U+001A for a single byte) for undecodable input;
    // the control character is mapped to U+FFFD as well so it never reaches a terminal.
    for (std::size_t at = utf8.find('\x1A', start); at != std::string::npos;
         at = utf8.find('\x1A', at + 3)) {
        utf8.replace(at, 1, "\xEF\xBF\xBD");
    }
}

// Length of the UTF-8 sequence that starts with `lead`.
std::size_t Utf8SequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    return 2;
}

}  // namespace

void SjisDecoder::ConverterCloser::operator()(UConverter* converter) const {
    ucnv_close(converter);
}

SjisDecoder::SjisDecoder()
    : from_(OpenConverter(kSjisName).release()), to_(OpenConverter("UTF-8").release()) {}

SjisDecoder::~SjisDecoder() = default;

SjisDecoder::Utf8Char SjisDecoder::Learn(std::string_view sjisChar) {
    std::string utf8;
    AppendDecoded(from_.get(), to_.get(), wide_, sjisChar, utf8);
    Utf8Char learned;
    // Only a character ICU decodes to one proper code point is taken from the
    // table; anything else (undecodable bytes, a lead byte ICU does not pair
    // with this trail byte) sends the whole text through ICU, so the result
    // never depends on where the text was split.
    const bool proper = !utf8.empty() && utf8.size() <= 3 &&
                        Utf8SequenceLength(static_cast<unsigned char>(utf8[0])) == utf8.size() &&
                        utf8 != "\xEF\xBF\xBD" && (from_ && to_);
    if (!proper) {
        learned.length = Utf8Char::kUseIcu;
        return learned;
    }
    learned.length = static_cast<std::uint8_t>(utf8.size());
    for (std::size_t i = 0; i < utf8.size(); ++i) learned.bytes[i] = utf8[i];
    return learned;
}

void SjisDecoder::Append(std::string_view sjis, std::string& utf8) {
    if (pairs_.empty()) {
        pairs_.resize(65536);
        asciiAsIs_ = true;
        for (std::size_t byte = 0; byte < 0x80; ++byte) {
            const char ch = static_cast<char>(byte);
            singles_[byte] = Learn(std::string_view(&ch, 1));
            asciiAsIs_ = asciiAsIs_ && singles_[byte].length == 1 && singles_[byte].bytes[0] == ch;
        }
    }
    const std::size_t start = utf8.size();
    // A Windows-31J byte becomes at most three UTF-8 bytes (half-width katakana).
    utf8.resize(start + 3 * sjis.size());
    char* out = utf8.data() + start;
    for (std::size_t at = 0; at < sjis.size();) {
        const auto lead = static_cast<unsigned char>(sjis[at]);
        if (lead < 0x80 && asciiAsIs_) {
            *out++ = static_cast<char>(lead);
            ++at;
            continue;
        }
        const std::size_t length = sjis::CharByteLength(sjis, at);
        Utf8Char* known = nullptr;
        if (length == 2) {
            known = &pairs_[lead << 8 | static_cast<unsigned char>(sjis[at + 1])];
        } else {
            known = &singles_[lead];
        }
        if (known->length == Utf8Char::kUnknown) *known = Learn(sjis.substr(at, length));
        if (known->length == Utf8Char::kUseIcu) {
            utf8.resize(start);
            AppendDecoded(from_.get(), to_.get(), wide_, sjis, utf8);
            return;
        }
        // All three bytes are copied (cheaper than a loop); the room above
        // holds them, since every character left takes at least one byte.
        std::memcpy(out, known->bytes, sizeof known->bytes);
        out += known->length;
        at += length;
    }
    utf8.resize(static_cast<std::size_t>(out - utf8.data()));
}

std::string SjisToUtf8(std::string_view sjis) {
    if (sjis.empty()) return {};
    ThreadConverters& converters = ConvertersOfThisThread();
    std::u16string wide;
    std::string utf8;
    AppendDecoded(converters.sjisDecoder.get(), converters.utf8Encoder.get(), wide, sjis, utf8);
    return utf8;
}

std::string Utf8ToSjis(std::string_view utf8) {
    if (utf8.empty()) return {};
    ThreadConverters& converters = ConvertersOfThisThread();
    if (!converters.utf8Decoder || !converters.sjisEncoder) return std::string(utf8);
    return FromUtf16(converters.sjisEncoder.get(), ToUtf16(converters.utf8Decoder.get(), utf8));
}

std::string CodePointsToUtf8(std::u32string_view text) {
    std::string out;
    for (const char32_t c : text) {
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (c >> 18)));
            out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

}  // namespace kiran
