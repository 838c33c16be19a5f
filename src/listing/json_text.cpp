/*
 * Checks UTF-8 and turns text into the inside of JSON string literals. A table sorts bytes by what
 * they start, so JsonPlainRunEnd can skip long stretches that need no change, and
 * AppendJsonStringBody copies these whole. Where a run stops, it escapes an ASCII byte, or has
 * Utf8SequenceLength decide between copying a sequence and putting a replacement character.
 * Shift-JIS text is decoded straight into the output and goes through the escaping step only when
 * the plain run doesn't reach its end.
 */
#include "listing/json_text.h"

#include <array>
#include <cstdint>
#include <cstdio>

namespace kiran::listing {

// Gives the length of the well-formed sequence at `at`, or 0 when there is none; `at` must lie
// inside the text. E3 81 82 gives 3, while E3 81 at the end of the text gives 0.
std::size_t Utf8SequenceLength(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    std::size_t length = 0;
    // The range allowed for the second byte. Four leads narrow it: E0 and F0 to refuse overlong
    // forms, ED to refuse surrogates, F4 to stay within U+10FFFF.
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    // This check must come before the continuation bytes are read, or a sequence cut off at the
    // end would be read past the text.
    if (at + length > text.size()) return 0;
    if (byte(at + 1) < low || byte(at + 1) > high) return 0;
    for (std::size_t i = 2; i < length; ++i) {
        if (byte(at + i) < 0x80 || byte(at + i) > 0xBF) return 0;
    }
    return length;
}

std::string ValidUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = Utf8SequenceLength(text, at);
        if (length == 0) {
            out += "\xEF\xBF\xBD";
            // One byte is skipped, not a whole sequence, so a valid character right after a broken
            // lead survives. A cut-off E3 81 becomes two replacement characters.
            ++at;
        } else {
            out.append(text.substr(at, length));
            at += length;
        }
    }
    return out;
}

namespace {

bool Continues(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// What a byte starts, for the runs of text that stand in a JSON string as they
// are. Most characters of a listing are Japanese: three bytes with a lead that
// allows every continuation byte (E1..EC, EE, EF); those are told at once.
enum class Lead : std::uint8_t { kLookCloser, kAscii, kOfTwo, kOfThree };

constexpr std::array<Lead, 256> MakeLeads() {
    // Value-initialised entries are kLookCloser, the enumerator with value 0. Control bytes, 80 to
    // C1, E0 and F0 to FF keep it and so end a plain run.
    std::array<Lead, 256> leads{};
    for (int byte = 0x20; byte < 0x80; ++byte) leads[byte] = Lead::kAscii;
    leads['"'] = Lead::kLookCloser;
    leads['\\'] = Lead::kLookCloser;
    for (int byte = 0xC2; byte <= 0xDF; ++byte) leads[byte] = Lead::kOfTwo;
    for (int byte = 0xE1; byte <= 0xEF; ++byte) leads[byte] = Lead::kOfThree;
    // Its second byte has a narrower range (no surrogates).
    leads[0xED] = Lead::kLookCloser;
    return leads;
}

constexpr std::array<Lead, 256> kLeads = MakeLeads();

}  // namespace

// A stop doesn't mean the text is bad: a valid four-byte character also ends the run, and the
// caller has to examine the byte there. Returns the text's size when everything from `at` on is
// plain.
std::size_t JsonPlainRunEnd(std::string_view utf8, std::size_t at) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(utf8.data());
    const std::size_t size = utf8.size();
    while (at < size) {
        switch (kLeads[bytes[at]]) {
            case Lead::kAscii:
                ++at;
                continue;
            case Lead::kOfTwo:
                if (at + 1 < size && Continues(bytes[at + 1])) {
                    at += 2;
                    continue;
                }
                return at;
            case Lead::kOfThree:
                if (at + 2 < size && Continues(bytes[at + 1]) && Continues(bytes[at + 2])) {
                    at += 3;
                    continue;
                }
                return at;
            case Lead::kLookCloser:
                return at;
        }
    }
    return at;
}

namespace {

// The escape of an ASCII byte that cannot stand in a JSON string as it is.
void AppendEscaped(unsigned char c, std::string& out) {
    switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default: {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            out += escaped;
        }
    }
}

}  // namespace

// Appends without the surrounding quotes, so that several pieces can be joined in one literal.
// Each pass that doesn't return moves `at` on by at least one byte, which ends the loop even on
// broken input.
void AppendJsonStringBody(std::string_view utf8, std::string& out) {
    std::size_t at = 0;
    for (;;) {
        const std::size_t end = JsonPlainRunEnd(utf8, at);
        out.append(utf8.data() + at, end - at);
        if (end == utf8.size()) return;
        at = end;
        const auto c = static_cast<unsigned char>(utf8[at]);
        if (c < 0x80) {
            AppendEscaped(c, out);
            ++at;
            continue;
        }
        const std::size_t length = Utf8SequenceLength(utf8, at);
        if (length == 0) {
            out += "\\ufffd";
            ++at;
        } else {
            out.append(utf8.data() + at, length);
            at += length;
        }
    }
}

void AppendJsonQuotedSjis(std::string_view sjis, SjisDecoder& decoder, std::string& scratch,
                          std::string& out) {
    out += '"';
    const std::size_t start = out.size();
    decoder.Append(sjis, out);
    const std::string_view decoded = std::string_view(out).substr(start);
    if (JsonPlainRunEnd(decoded, 0) != decoded.size()) {
        // `decoded` looks into `out`, so the text is copied to `scratch` before `out` is cut back
        // and written over.
        scratch.assign(decoded);
        out.resize(start);
        AppendJsonStringBody(scratch, out);
    }
    out += '"';
}

}  // namespace kiran::listing
