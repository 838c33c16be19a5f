#include "common/unicode.h"

#include <unicode/ucnv.h>
#include <unicode/ucnv_err.h>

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

std::string Convert(std::string_view bytes, const char* fromName, const char* toName,
                    const char* substitute) {
    if (bytes.empty()) return {};
    ConverterPtr from = OpenConverter(fromName);
    ConverterPtr to = OpenConverter(toName);
    if (!from || !to) return std::string(bytes);
    UErrorCode status = U_ZERO_ERROR;
    if (substitute != nullptr) {
        ucnv_setSubstChars(to.get(), substitute, 1, &status);
        status = U_ZERO_ERROR;
    }
    return FromUtf16(to.get(), ToUtf16(from.get(), bytes));
}

}  // namespace

void SjisDecoder::ConverterCloser::operator()(UConverter* converter) const {
    ucnv_close(converter);
}

SjisDecoder::SjisDecoder()
    : from_(OpenConverter(kSjisName).release()), to_(OpenConverter("UTF-8").release()) {}

SjisDecoder::~SjisDecoder() = default;

void SjisDecoder::Append(std::string_view sjis, std::string& utf8) {
    if (sjis.empty()) return;
    if (!from_ || !to_) {
        utf8.append(sjis);
        return;
    }
    // ucnv_toUChars and ucnv_fromUChars reset their converter, so no state
    // carries over from the previous text.
    if (wide_.size() < sjis.size() + 1) wide_.resize(sjis.size() + 1);
    UErrorCode status = U_ZERO_ERROR;
    const int32_t wideLength =
        ucnv_toUChars(from_.get(), wide_.data(), static_cast<int32_t>(wide_.size()), sjis.data(),
                      static_cast<int32_t>(sjis.size()), &status);
    if (U_FAILURE(status)) return;
    const std::size_t start = utf8.size();
    const std::size_t room = static_cast<std::size_t>(wideLength) * 3 + 1;
    utf8.resize(start + room);
    status = U_ZERO_ERROR;
    const int32_t length =
        ucnv_fromUChars(to_.get(), utf8.data() + start, static_cast<int32_t>(room), wide_.data(),
                        wideLength, &status);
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

std::string SjisToUtf8(std::string_view sjis) {
    std::string utf8;
    SjisDecoder().Append(sjis, utf8);
    return utf8;
}

std::string Utf8ToSjis(std::string_view utf8) { return Convert(utf8, "UTF-8", kSjisName, "?"); }

}  // namespace kiran
