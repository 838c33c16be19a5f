// Character-level access to Windows-31J (Shift-JIS) byte strings.
//
// Documents are handled as raw bytes. Every helper here says whether it
// counts bytes or characters; a double-byte character is one character and
// two bytes. A lead byte with nothing after it is one broken character of one
// byte, so no helper ever reads past the end of its text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace kiran::sjis {

constexpr bool IsLeadByte(unsigned char byte) {
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

// Byte length (1 or 2) of the character that starts at byte offset `byteOffset`.
constexpr std::size_t CharByteLength(std::string_view text, std::size_t byteOffset) {
    return IsLeadByte(static_cast<unsigned char>(text[byteOffset])) && byteOffset + 1 < text.size()
               ? 2
               : 1;
}

// Code of a character as a 16-bit value, lead byte first (0x81B8 for ∈);
// single-byte characters give their byte value.
constexpr std::uint16_t CharCode(std::string_view character) {
    if (character.size() >= 2) {
        return static_cast<std::uint16_t>((static_cast<unsigned char>(character[0]) << 8) |
                                          static_cast<unsigned char>(character[1]));
    }
    return character.empty() ? 0 : static_cast<unsigned char>(character[0]);
}

// One character of a text together with where it starts.
struct CharRef {
    std::string_view bytes;  // 1 or 2 bytes
    std::size_t byteOffset;  // 0-based byte offset in the text
    bool IsDoubleByte() const { return bytes.size() == 2; }
    std::uint16_t Code() const { return CharCode(bytes); }
};

// Forward iteration over the characters of a text.
class CharCursor {
  public:
    explicit CharCursor(std::string_view text) : text_(text) {}
    bool AtEnd() const { return offset_ >= text_.size(); }
    CharRef Next() {
        const std::size_t length = CharByteLength(text_, offset_);
        CharRef ref{text_.substr(offset_, length), offset_};
        offset_ += length;
        return ref;
    }
    std::size_t ByteOffset() const { return offset_; }

  private:
    std::string_view text_;
    std::size_t offset_ = 0;
};

// The two bytes of a double-byte code, or the one byte of a single-byte code.
std::string CodeToChar(std::uint16_t code);

// Number of characters (a double-byte character counts 1).
std::size_t CharCount(std::string_view text);

// Byte offset of the character with 0-based index `charIndex`; text.size() when beyond the end.
std::size_t ByteOffsetOfChar(std::string_view text, std::size_t charIndex);

// True when a character starts at `byteOffset` (a byte of text, or its end).
// Looks back only over the lead bytes before it, not from the text's start.
bool StartsChar(std::string_view text, std::size_t byteOffset);

// The first `charCount` characters (VB Left$ on characters).
std::string_view LeftChars(std::string_view text, std::size_t charCount);

// The characters from 0-based index `charIndex` on.
std::string_view CharsFrom(std::string_view text, std::size_t charIndex);

// `charCount` characters from 0-based index `charIndex` (VB Mid$ on characters).
std::string_view MidChars(std::string_view text, std::size_t charIndex, std::size_t charCount);

// 0-based byte offset of the first occurrence of `needle` that starts on a
// character boundary at or after byte offset `fromByte`; npos when none.
std::size_t FindText(std::string_view haystack, std::string_view needle, std::size_t fromByte = 0);

inline bool ContainsText(std::string_view haystack, std::string_view needle) {
    return FindText(haystack, needle) != std::string_view::npos;
}

inline bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

// True when every character is double-byte (byte count is twice the character count).
bool IsAllDoubleByte(std::string_view text);

// Blanks: the half-width blank and the full-width blank "　" (0x8140).
inline constexpr std::string_view kWideBlank = "\x81\x40";

// Code of the first character; 0 for an empty text.
inline std::uint16_t FirstCharCode(std::string_view text) {
    return text.empty() ? 0 : CharCode(text.substr(0, CharByteLength(text, 0)));
}

// The text with its single-byte letters a-z in upper case; the bytes of
// double-byte characters are never touched, so offsets stay the same.
std::string UpperAsciiLetters(std::string_view text);

// Removes half-width and full-width blanks at the start.
std::string_view TrimLeadingAllBlanks(std::string_view text);

// Removes half-width blanks at both ends (VB Trim$).
std::string_view TrimBlanks(std::string_view text);

// Removes half-width and full-width blanks at both ends.
std::string_view TrimAllBlanks(std::string_view text);

}  // namespace kiran::sjis
