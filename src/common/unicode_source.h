// What the input conversion keeps of a document that came as UTF-8 or UTF-16
// text, so that a rewritten document goes back in the same form.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace kiran {

// The `--encoding` setting: auto recognises UTF-8 and UTF-16 documents.
enum class InputEncoding { kAuto, kSjis, kUtf8 };

enum class UnicodeForm { kNone, kUtf8, kUtf8Bom, kUtf16Le, kUtf16Be };

// A character Windows-31J cannot hold: written as 〓 in the working text.
struct UnconvertibleCharacter {
    std::string utf8;
    char32_t code = 0;
    std::int32_t layoutLine = 0;  // of its first occurrence in the working text
};

// Occurrences `first` to `first + count - 1` (counted per Windows-31J code) of
// one code that all stood in for the character `utf8`.
struct ReplacedRun {
    std::size_t first = 0;
    std::size_t count = 0;
    std::string utf8;
    friend bool operator==(const ReplacedRun&, const ReplacedRun&) = default;
};

struct UnicodeSource {
    UnicodeForm form = UnicodeForm::kNone;
    bool crlf = true;  // the document ended its lines with CR LF (else LF)
    // Each character once, in the order of first occurrence.
    std::vector<UnconvertibleCharacter> unconvertible;
    // For each Windows-31J character (its two bytes as a number) that stood in for
    // another character at least once: the runs of its occurrences that did, so
    // the original comes back when the text is written back. A run covers every
    // occurrence of a look-alike used throughout, so this stays small.
    std::map<std::uint16_t, std::vector<ReplacedRun>> replaced;
    // Bytes (or UTF-16 units) that are no character of the form: a lone
    // surrogate, an odd last byte, a broken UTF-8 sequence. Each became 〓 in
    // the working text and cannot be written back as it was.
    std::size_t invalidCount = 0;
    std::int32_t firstInvalidLine = 0;  // layout line of the first
};

}  // namespace kiran
