#include "document/unicode_input.h"

#include <unicode/ucnv.h>
#include <unicode/utf16.h>

#include <cstdio>
#include <memory>
#include <unordered_map>
#include <vector>

#include "common/unicode.h"
#include "document/layout.h"

namespace kiran {
namespace {

constexpr const char* kSjisName = "windows-31j";
// 〓, the filing layout's own mark for a character that cannot be written.
constexpr std::string_view kGetaMark = "\x81\xAC";

struct ConverterCloser {
    void operator()(UConverter* converter) const { ucnv_close(converter); }
};
using ConverterPtr = std::unique_ptr<UConverter, ConverterCloser>;

ConverterPtr OpenStrict(const char* name) {
    UErrorCode status = U_ZERO_ERROR;
    ConverterPtr converter(ucnv_open(name, &status));
    if (U_FAILURE(status)) return nullptr;
    ucnv_setToUCallBack(converter.get(), UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr,
                        &status);
    ucnv_setFromUCallBack(converter.get(), UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr,
                          &status);
    return U_SUCCESS(status) ? std::move(converter) : nullptr;
}

// True when the text decodes under `name` without a single bad sequence; a
// character cut at the end of an incomplete text is not counted as bad.
bool DecodesCleanly(std::string_view bytes, const char* name, bool complete) {
    ConverterPtr converter = OpenStrict(name);
    if (!converter) return false;
    std::vector<UChar> out(bytes.size() + 1);
    UChar* target = out.data();
    const char* source = bytes.data();
    UErrorCode status = U_ZERO_ERROR;
    ucnv_toUnicode(converter.get(), &target, out.data() + out.size(), &source,
                   bytes.data() + bytes.size(), nullptr, static_cast<UBool>(complete), &status);
    return U_SUCCESS(status);
}

bool HasMultiByte(std::string_view bytes) {
    for (const char c : bytes) {
        if (static_cast<unsigned char>(c) >= 0x80) return true;
    }
    return false;
}

bool HasNulUnit(std::string_view utf16) {
    for (std::size_t at = 0; at + 1 < utf16.size(); at += 2) {
        if (utf16[at] == '\0' && utf16[at + 1] == '\0') return true;
    }
    return false;
}

bool StartsWith(std::string_view bytes, std::string_view mark) {
    return bytes.substr(0, mark.size()) == mark;
}

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LeMark = "\xFF\xFE";
constexpr std::string_view kUtf16BeMark = "\xFE\xFF";

// Converts between two ICU encodings; bad input becomes the target's substitute.
std::string Recode(std::string_view bytes, const char* to, const char* from) {
    if (bytes.empty()) return {};
    std::string out(bytes.size() * 4 + 8, '\0');
    UErrorCode status = U_ZERO_ERROR;
    int32_t length = ucnv_convert(to, from, out.data(), static_cast<int32_t>(out.size()),
                                  bytes.data(), static_cast<int32_t>(bytes.size()), &status);
    if (status == U_BUFFER_OVERFLOW_ERROR) {
        status = U_ZERO_ERROR;
        out.assign(static_cast<std::size_t>(length), '\0');
        length = ucnv_convert(to, from, out.data(), static_cast<int32_t>(out.size()), bytes.data(),
                              static_cast<int32_t>(bytes.size()), &status);
    }
    if (U_FAILURE(status)) return {};
    out.resize(static_cast<std::size_t>(length));
    return out;
}

std::u16string ToUtf16(std::string_view bytes, UnicodeForm form) {
    std::string_view body = bytes;
    const char* name = "UTF-8";
    switch (form) {
        case UnicodeForm::kUtf8Bom:
            body.remove_prefix(kUtf8Mark.size());
            break;
        case UnicodeForm::kUtf16Le:
            body.remove_prefix(kUtf16LeMark.size());
            name = "UTF-16LE";
            break;
        case UnicodeForm::kUtf16Be:
            body.remove_prefix(kUtf16BeMark.size());
            name = "UTF-16BE";
            break;
        case UnicodeForm::kUtf8:
        case UnicodeForm::kNone:
            break;
    }
    const std::string utf16 = Recode(body, "UTF-16LE", name);
    std::u16string text(utf16.size() / 2, u'\0');
    for (std::size_t i = 0; i < text.size(); ++i) {
        text[i] = static_cast<char16_t>(static_cast<unsigned char>(utf16[2 * i]) |
                                        (static_cast<unsigned char>(utf16[2 * i + 1]) << 8));
    }
    return text;
}

std::string Utf8Of(char32_t code) {
    std::string out;
    if (code < 0x80) {
        out.push_back(static_cast<char>(code));
    } else if (code < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (code >> 6)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else if (code < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (code >> 12)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (code >> 18)));
        out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
    return out;
}

// Byte length of the Windows-31J character at the start of `text`.
std::size_t SjisCharLength(std::string_view text) {
    const auto lead = static_cast<unsigned char>(text[0]);
    const bool doubleByte = (lead >= 0x81 && lead <= 0x9F) || (lead >= 0xE0 && lead <= 0xFC);
    return doubleByte && text.size() >= 2 ? 2 : 1;
}

std::uint16_t SjisCode(std::string_view character) {
    std::uint16_t code = 0;
    for (const char c : character) {
        code = static_cast<std::uint16_t>((code << 8) | static_cast<unsigned char>(c));
    }
    return code;
}

// One code point to Windows-31J, with the code page's own fallbacks for the
// look-alikes other systems use (U+301C for 〜, U+2212 for －); remembers answers.
class SjisEncoder {
  public:
    SjisEncoder() : to_(OpenStrict(kSjisName)), back_(OpenStrict(kSjisName)) {
        if (to_) ucnv_setFallback(to_.get(), true);
    }

    // The bytes for `code`, empty when the code page has none; `exact` tells
    // whether they read back as the same character.
    const std::string& Encode(char32_t code, bool& exact) {
        auto found = cache_.find(code);
        if (found == cache_.end()) found = cache_.emplace(code, Compute(code)).first;
        exact = found->second.exact;
        return found->second.bytes;
    }

  private:
    struct Answer {
        std::string bytes;
        bool exact = false;
    };
    Answer Compute(char32_t code) {
        Answer answer;
        if (!to_ || !back_) return answer;
        UChar units[2];
        int32_t count = 0;
        UBool error = false;
        U16_APPEND(units, count, 2, code, error);
        if (error) return answer;
        char bytes[8];
        UErrorCode status = U_ZERO_ERROR;
        const int32_t length =
            ucnv_fromUChars(to_.get(), bytes, sizeof bytes, units, count, &status);
        if (U_FAILURE(status) || length <= 0) return answer;
        answer.bytes.assign(bytes, static_cast<std::size_t>(length));
        UChar again[4];
        status = U_ZERO_ERROR;
        const int32_t back = ucnv_toUChars(back_.get(), again, 4, bytes, length, &status);
        answer.exact = U_SUCCESS(status) && back == count && again[0] == units[0] &&
                       (count == 1 || again[1] == units[1]);
        return answer;
    }

    ConverterPtr to_;
    ConverterPtr back_;
    std::unordered_map<char32_t, Answer> cache_;
};

}  // namespace

UnicodeForm DetectUnicodeForm(std::string_view bytes, InputEncoding setting, bool complete) {
    if (setting == InputEncoding::kSjis) return UnicodeForm::kNone;
    if (StartsWith(bytes, kUtf8Mark)) return UnicodeForm::kUtf8Bom;
    // A binary file may start with the bytes of a mark too; no text holds U+0000.
    if (StartsWith(bytes, kUtf16LeMark)) {
        return HasNulUnit(bytes) ? UnicodeForm::kNone : UnicodeForm::kUtf16Le;
    }
    if (StartsWith(bytes, kUtf16BeMark)) {
        return HasNulUnit(bytes) ? UnicodeForm::kNone : UnicodeForm::kUtf16Be;
    }
    if (setting == InputEncoding::kUtf8) return UnicodeForm::kUtf8;
    // Plain ASCII reads the same either way; a text valid in both stays Windows-31J.
    if (!HasMultiByte(bytes) || !DecodesCleanly(bytes, "UTF-8", complete)) {
        return UnicodeForm::kNone;
    }
    return DecodesCleanly(bytes, kSjisName, complete) ? UnicodeForm::kNone : UnicodeForm::kUtf8;
}

std::string UnicodeToWorkingText(std::string_view bytes, UnicodeForm form, UnicodeSource& source) {
    source = UnicodeSource{};
    source.form = form;
    const std::u16string text = ToUtf16(bytes, form);
    SjisEncoder encoder;
    std::vector<std::size_t> occurrences(1 << 16, 0);
    std::unordered_map<char32_t, bool> listed;
    std::string out;
    out.reserve(text.size() * 2);
    std::size_t lineStart = 0;  // byte offset of the current line in `out`
    LayoutCounter layout;
    bool lineEndSeen = false;

    const auto add = [&](std::string_view character, const std::string* original) {
        const std::uint16_t code = SjisCode(character);
        const std::size_t index = occurrences[code]++;
        if (original != nullptr) source.replaced[code].emplace_back(index, *original);
        out.append(character);
    };

    std::size_t at = 0;
    while (at < text.size()) {
        char32_t code = 0;
        U16_NEXT(text.data(), at, text.size(), code);
        if (code == u'\r' && at < text.size() && text[at] == u'\n') continue;
        if (code == u'\n') {
            if (!lineEndSeen) source.crlf = at >= 2 && text[at - 2] == u'\r';
            lineEndSeen = true;
            layout.Advance(out.size() - lineStart);
            out.append("\r\n");
            lineStart = out.size();
            continue;
        }
        if (code < 0x80) {
            add(std::string(1, static_cast<char>(code)), nullptr);
            continue;
        }
        bool exact = false;
        const std::string& sjis = encoder.Encode(code, exact);
        const std::string original = Utf8Of(code);
        if (!sjis.empty()) {
            add(sjis, exact ? nullptr : &original);
            continue;
        }
        if (!listed[code]) {
            listed[code] = true;
            const auto column = static_cast<std::int32_t>(out.size() - lineStart);
            source.unconvertible.push_back(
                {original, code, layout.LayoutLine() + 1 + column / kLineBytes});
        }
        add(kGetaMark, &original);
    }
    return out;
}

std::string EncodeLikeSource(std::string_view sjis, const UnicodeSource& source) {
    std::vector<std::size_t> occurrences(1 << 16, 0);
    std::map<std::uint16_t, std::size_t> nextReplaced;
    std::string utf8;
    std::string run;  // characters that convert back as they are
    const auto flush = [&] {
        utf8 += SjisToUtf8(run);
        run.clear();
    };
    for (std::size_t at = 0; at < sjis.size();) {
        const std::size_t length = SjisCharLength(sjis.substr(at));
        const std::string_view character = sjis.substr(at, length);
        at += length;
        const std::uint16_t code = SjisCode(character);
        const std::size_t index = occurrences[code]++;
        const auto replaced = source.replaced.find(code);
        if (replaced != source.replaced.end()) {
            std::size_t& next = nextReplaced[code];
            if (next < replaced->second.size() && replaced->second[next].first == index) {
                flush();
                utf8 += replaced->second[next++].second;
                continue;
            }
        }
        if (!source.crlf && character == "\r" && at < sjis.size() && sjis[at] == '\n') continue;
        run.append(character);
    }
    flush();
    switch (source.form) {
        case UnicodeForm::kUtf8Bom:
            return std::string(kUtf8Mark) + utf8;
        case UnicodeForm::kUtf16Le:
            return std::string(kUtf16LeMark) + Recode(utf8, "UTF-16LE", "UTF-8");
        case UnicodeForm::kUtf16Be:
            return std::string(kUtf16BeMark) + Recode(utf8, "UTF-16BE", "UTF-8");
        case UnicodeForm::kUtf8:
        case UnicodeForm::kNone:
            break;
    }
    return utf8;
}

std::string CodePointName(char32_t code) {
    char text[16];
    std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(code));
    return text;
}

}  // namespace kiran
