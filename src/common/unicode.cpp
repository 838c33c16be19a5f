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

std::string SjisToUtf8(std::string_view sjis) {
    // The decoder substitutes U+FFFD (or U+001A for a single byte) for undecodable input;
    // the control character is mapped to U+FFFD as well so it never reaches a terminal.
    std::string utf8 = Convert(sjis, kSjisName, "UTF-8", nullptr);
    std::string cleaned;
    cleaned.reserve(utf8.size());
    for (char c : utf8) {
        if (c == '\x1A') {
            cleaned.append("\xEF\xBF\xBD");
        } else {
            cleaned.push_back(c);
        }
    }
    return cleaned;
}

std::string Utf8ToSjis(std::string_view utf8) { return Convert(utf8, "UTF-8", kSjisName, "?"); }

}  // namespace kiran
