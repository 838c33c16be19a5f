#include "common/sjis_text.h"

namespace kiran::sjis {

std::string CodeToChar(std::uint16_t code) {
    if (code > 0xFF) {
        return std::string{static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)};
    }
    return std::string(1, static_cast<char>(code));
}

std::size_t CharCount(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t offset = 0; offset < text.size(); offset += CharByteLength(text, offset)) {
        ++count;
    }
    return count;
}

std::size_t ByteOffsetOfChar(std::string_view text, std::size_t charIndex) {
    std::size_t offset = 0;
    for (std::size_t i = 0; i < charIndex && offset < text.size(); ++i) {
        offset += CharByteLength(text, offset);
    }
    return offset < text.size() ? offset : text.size();
}

bool StartsChar(std::string_view text, std::size_t byteOffset) {
    // A byte that can lead no pair always ends a character (alone or as a
    // trail); from there on every lead byte takes the byte after it. A lead
    // byte at the end stands alone, so the end always starts a character.
    if (byteOffset >= text.size()) return true;
    std::size_t leads = 0;
    while (leads < byteOffset &&
           IsLeadByte(static_cast<unsigned char>(text[byteOffset - leads - 1]))) {
        ++leads;
    }
    return leads % 2 == 0;
}

std::string_view LeftChars(std::string_view text, std::size_t charCount) {
    return text.substr(0, ByteOffsetOfChar(text, charCount));
}

std::string_view CharsFrom(std::string_view text, std::size_t charIndex) {
    return text.substr(ByteOffsetOfChar(text, charIndex));
}

std::string_view MidChars(std::string_view text, std::size_t charIndex, std::size_t charCount) {
    return LeftChars(CharsFrom(text, charIndex), charCount);
}

std::size_t FindText(std::string_view haystack, std::string_view needle, std::size_t fromByte) {
    if (needle.empty()) {
        return fromByte <= haystack.size() ? fromByte : std::string_view::npos;
    }
    // Character boundaries are only known by walking from the start; the full
    // comparison runs only where the first byte already matches.
    const char first = needle.front();
    std::size_t offset = 0;
    while (offset < haystack.size()) {
        if (offset >= fromByte && haystack[offset] == first &&
            haystack.compare(offset, needle.size(), needle) == 0) {
            return offset;
        }
        offset += CharByteLength(haystack, offset);
    }
    return std::string_view::npos;
}

bool IsAllDoubleByte(std::string_view text) {
    for (std::size_t offset = 0; offset < text.size();) {
        const std::size_t length = CharByteLength(text, offset);
        if (length != 2) return false;
        offset += length;
    }
    return true;
}

std::string UpperAsciiLetters(std::string_view text) {
    std::string upper(text);
    for (std::size_t i = 0; i < upper.size();) {
        const std::size_t length = CharByteLength(upper, i);
        if (length == 1 && upper[i] >= 'a' && upper[i] <= 'z') upper[i] -= 'a' - 'A';
        i += length;
    }
    return upper;
}

std::string_view TrimLeadingAllBlanks(std::string_view text) {
    for (;;) {
        if (StartsWith(text, " ")) {
            text.remove_prefix(1);
        } else if (StartsWith(text, kWideBlank)) {
            text.remove_prefix(2);
        } else {
            return text;
        }
    }
}

std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

std::string_view TrimAllBlanks(std::string_view text) {
    for (;;) {
        const std::string_view before = text;
        text = TrimBlanks(text);
        if (StartsWith(text, kWideBlank)) text.remove_prefix(2);
        // A trailing "\x81\x40" is only a full-width blank when 0x81 starts a character.
        if (text.size() >= 2 && text.substr(text.size() - 2) == kWideBlank &&
            StartsChar(text, text.size() - 2)) {
            text.remove_suffix(2);
        }
        if (text == before) return text;
    }
}

}  // namespace kiran::sjis
