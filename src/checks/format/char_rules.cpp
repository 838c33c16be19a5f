#include "checks/format/char_rules.h"

#include "checks/format/format_messages.h"

#include <array>
#include <cstdio>
#include <string>

#include "common/sjis_text.h"
#include "common/unicode.h"
#include "document/layout.h"
#include "listing/listing.h"

namespace kiran {
namespace {

int OldClassify(std::uint16_t code, bool doubleByte) { return doubleByte ? CharClass(code) : 0; }

struct CodeRange {
    std::uint16_t first;
    std::uint16_t last;
};

// The double-byte codes of JIS X 0208-1997 in Shift-JIS.
constexpr std::array<CodeRange, 21> kJisX0208 = {{
    {0x8140, 0x817E}, {0x8180, 0x81AC}, {0x81B8, 0x81BF}, {0x81C8, 0x81CE}, {0x81DA, 0x81E8},
    {0x81F0, 0x81F7}, {0x824F, 0x8258}, {0x8260, 0x8279}, {0x8281, 0x829A}, {0x829F, 0x82F1},
    {0x8340, 0x837E}, {0x8380, 0x8396}, {0x839F, 0x83B6}, {0x83BF, 0x83D6}, {0x8440, 0x8460},
    {0x8470, 0x847E}, {0x8480, 0x8491}, {0x849F, 0x84BE}, {0x889F, 0x9872}, {0x989F, 0x9FFC},
    {0xE040, 0xEAA4},
}};

constexpr std::uint16_t kFilledSquare = 0x81A1;  // ■
constexpr std::uint16_t kUpMarker = 0x81A3;      // ▲
constexpr std::uint16_t kDownMarker = 0x81A5;    // ▼

// A control character or a stray byte would garble the listing line.
std::string Shown(std::string_view character) {
    if (character.size() == 1) {
        const auto byte = static_cast<unsigned char>(character[0]);
        const bool printable = (byte >= 0x20 && byte < 0x7F) || (byte >= 0xA1 && byte <= 0xDF);
        if (!printable) return Sj("？");
    }
    return std::string(character);
}

bool IsMarker(std::uint16_t code) { return code == kUpMarker || code == kDownMarker; }

// What the scan must look at for a character: its class, and kPairMarker when
// it is a ▲ or ▼ whose pairing decides. 0 is an accepted character.
constexpr std::uint8_t kPairMarker = 0x80;
constexpr std::uint8_t kClassBits = 0x7F;

// The scan's value of every code under one rule set, looked up per character
// instead of asking the rule set's function.
struct ClassTable {
    std::array<std::uint8_t, 65536> doubleByte{};
    std::array<std::uint8_t, 256> singleByte{};
};

std::uint8_t ScanValue(const CharRules& rules, std::uint16_t code, bool doubleByte) {
    const auto charClass = static_cast<std::uint8_t>(rules.classify(code, doubleByte));
    if (charClass == 0 && rules.markerPairs && IsMarker(code)) return kPairMarker;
    return charClass;
}

ClassTable BuildClassTable(const CharRules& rules) {
    ClassTable table;
    for (std::size_t code = 0; code < table.doubleByte.size(); ++code) {
        table.doubleByte[code] = ScanValue(rules, static_cast<std::uint16_t>(code), true);
    }
    for (std::size_t byte = 0; byte < table.singleByte.size(); ++byte) {
        table.singleByte[byte] = ScanValue(rules, static_cast<std::uint16_t>(byte), false);
    }
    return table;
}

// Built once, on first use; nullptr for a rule set other than the two known ones.
const ClassTable* ClassTableOf(const CharRules& rules);

}  // namespace

int CharClass(std::uint16_t code) {
    if (code == 0x81A1 || code == 0x81A3 || code == 0x81A5) return 6;  // ■ ▲ ▼
    if (code >= 0x81AD && code <= 0x824E) return 6;                    // symbols added to row 2
    if (code >= 0x84BF && code <= 0x86FC) return 1;  // unassigned after box drawing
    if (code >= 0x8749 && code <= 0x889E) return 3;  // vendor specials from ⑩ on
    if (code >= 0xEDA5) return 10;                   // vendor kanji, user-defined, extensions
    return 0;
}

int CurrentCharClass(std::uint16_t code, bool doubleByte) {
    if (!doubleByte) return code >= 0x20 && code <= 0x7E ? 0 : 1;
    if (code == kFilledSquare) return 1;
    for (const CodeRange& range : kJisX0208) {
        if (code >= range.first && code <= range.last) return 0;
    }
    return 1;
}

const CharRules kOldCharRules{&OldClassify, false};
const CharRules kCurrentCharRules{&CurrentCharClass, true};

namespace {

const ClassTable* ClassTableOf(const CharRules& rules) {
    if (rules.classify == kOldCharRules.classify) {
        static const ClassTable old = BuildClassTable(kOldCharRules);
        return &old;
    }
    if (rules.classify == kCurrentCharRules.classify) {
        static const ClassTable current = BuildClassTable(kCurrentCharRules);
        return &current;
    }
    return nullptr;
}

}  // namespace

void ReportBadChar(Listing& listing, std::string_view character, int charClass, std::int32_t row,
                   std::int32_t column) {
    if (charClass < 1) return;
    const PagePosition where = PositionOf(row);
    listing.SetColor(colors::kBlack);
    listing.ListLine(1, RightAligned(where.page, 3) + Sj("頁") + RightAligned(where.line, 2) +
                            Sj("行") + RightAligned(column, 2) + Sj("桁:"));
    char code[8];
    std::snprintf(code, sizeof code, character.size() == 1 ? "%02X" : "%04X",
                  static_cast<unsigned>(sjis::CharCode(character)));
    const std::string message = Sj("『") + Shown(character) + Sj("』:この文字(SJIS:") + code +
                                Sj(")は、特許庁形式では使えない文字です");
    listing.SetColor(colors::kMessage);
    listing.ListLine(0, message);
    listing.SetColor(colors::kBlack);
    // A refused character is a fault like any other: it counts, so that the
    // verdict never says there is nothing wrong while characters are listed.
    listing.NoteFinding(format_codes::kCharacter, "", row, message, true);
}

namespace {

// The scan of one line, with `valueAt(code, doubleByte)` giving the scan value
// of a character: a template, so the table's loop stays a tight one.
template <typename ValueOf>
BadCharScan ScanLine(Listing& listing, std::string_view line, std::int32_t firstLayoutLine,
                     BadCharScan scan, int limit, ValueOf valueOf) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(line.data());
    const std::size_t size = line.size();
    // The width and code of the character at a byte offset; a single-byte
    // code is below 0x100, so it never equals a double-byte one.
    const auto widthAt = [&](std::size_t at) -> std::size_t {
        return sjis::IsLeadByte(bytes[at]) && at + 1 < size ? 2 : 1;
    };
    const auto codeAt = [&](std::size_t at, std::size_t width) -> std::uint16_t {
        return width == 2 ? static_cast<std::uint16_t>(bytes[at] << 8 | bytes[at + 1]) : bytes[at];
    };
    // Byte offsets of the two characters before the current one, for the
    // ▲…▼ pair rule; kNone before the line's start.
    constexpr std::size_t kNone = std::string_view::npos;
    const auto codeOf = [&](std::size_t at) -> std::uint16_t {
        return at == kNone ? 0 : codeAt(at, widthAt(at));
    };
    std::size_t before1 = kNone;
    std::size_t before2 = kNone;
    for (std::size_t at = 0; at < size;) {
        const std::size_t width = widthAt(at);
        const std::uint16_t code = codeAt(at, width);
        const std::uint8_t value = valueOf(code, width == 2);
        if (value == 0) {
            // The usual character: accepted, nothing to pair.
            before2 = before1;
            before1 = at;
            at += width;
            continue;
        }
        int charClass = value & kClassBits;
        if ((value & kPairMarker) != 0) {
            bool paired = false;
            if (code == kUpMarker) {
                const std::size_t inner = at + width;
                if (inner < size) {
                    const std::size_t innerWidth = widthAt(inner);
                    const std::size_t after = inner + innerWidth;
                    paired = !IsMarker(codeAt(inner, innerWidth)) && after < size &&
                             codeAt(after, widthAt(after)) == kDownMarker;
                }
            } else {
                paired =
                    before1 != kNone && !IsMarker(codeOf(before1)) && codeOf(before2) == kUpMarker;
            }
            charClass = paired ? 0 : 1;
        }
        before2 = before1;
        before1 = at;
        const std::size_t next = at + width;
        if (charClass != 0) {
            ++scan.reported;
            // 1-based byte offset of the character's last byte; long lines wrap every 72 bytes.
            const auto lastByte = static_cast<std::int32_t>(next);
            const std::int32_t row = firstLayoutLine + (lastByte - 1) / kLineBytes;
            const std::int32_t column = (lastByte - 1) % kLineBytes + 1;
            ReportBadChar(listing, line.substr(at, width), charClass, row, column);
            scan.limitReached = scan.reported >= limit;
            if (scan.limitReached) break;
        }
        at = next;
    }
    return scan;
}

}  // namespace

BadCharScan ScanBadChars(Listing& listing, std::string_view line, std::int32_t firstLayoutLine,
                         int reportedSoFar, int limit, const CharRules& rules) {
    const BadCharScan scan{reportedSoFar, reportedSoFar >= limit};
    if (scan.limitReached) return scan;
    if (const ClassTable* table = ClassTableOf(rules)) {
        const std::uint8_t* doubleByte = table->doubleByte.data();
        const std::uint8_t* singleByte = table->singleByte.data();
        return ScanLine(listing, line, firstLayoutLine, scan, limit,
                        [doubleByte, singleByte](std::uint16_t code, bool isDouble) {
                            return isDouble ? doubleByte[code] : singleByte[code];
                        });
    }
    return ScanLine(
        listing, line, firstLayoutLine, scan, limit,
        [&rules](std::uint16_t code, bool isDouble) { return ScanValue(rules, code, isDouble); });
}

}  // namespace kiran
