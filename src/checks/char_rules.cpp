#include "checks/char_rules.h"

#include <cstdio>

#include "checks/listing.h"
#include "common/sjis_text.h"
#include "common/unicode.h"
#include "document/layout.h"

namespace kiran {

int CharClass(std::uint16_t code) {
    if (code == 0x81A1 || code == 0x81A3 || code == 0x81A5) return 6;  // ■ ▲ ▼
    if (code >= 0x81AD && code <= 0x824E) return 6;                    // symbols added to row 2
    if (code >= 0x84BF && code <= 0x86FC) return 1;  // unassigned after box drawing
    if (code >= 0x8749 && code <= 0x889E) return 3;  // vendor specials from ⑩ on
    if (code >= 0xEDA5) return 10;                   // vendor kanji, user-defined, extensions
    return 0;
}

void ReportBadChar(Listing& listing, std::string_view character, int charClass, std::int32_t row,
                   std::int32_t column) {
    if (charClass < 1) return;
    const PagePosition where = PositionOf(row);
    listing.SetColor(colors::kBlack);
    listing.ListLine(1, RightAligned(where.page, 3) + Sj("頁") + RightAligned(where.line, 2) +
                            Sj("行") + RightAligned(column, 2) + Sj("桁:"));
    char code[8];
    std::snprintf(code, sizeof code, "%04X", static_cast<unsigned>(sjis::CharCode(character)));
    const std::string message = Sj("『") + std::string(character) + Sj("』:この文字(SJIS:") + code +
                                Sj(")は、特許庁形式では使えない文字です");
    listing.SetColor(colors::kMessage);
    listing.ListLine(0, message);
    listing.SetColor(colors::kBlack);
    // A refused character is a fault like any other: it counts, so that the
    // verdict never says there is nothing wrong while characters are listed.
    listing.NoteFinding("", row, message, true);
}

BadCharScan ScanBadChars(Listing& listing, std::string_view line, std::int32_t firstLayoutLine,
                         int reportedSoFar, int limit) {
    BadCharScan scan{reportedSoFar, reportedSoFar >= limit};
    sjis::CharCursor cursor(line);
    while (!cursor.AtEnd() && !scan.limitReached) {
        const sjis::CharRef ch = cursor.Next();
        if (!ch.IsDoubleByte()) continue;
        const int charClass = CharClass(ch.Code());
        if (charClass == 0) continue;
        ++scan.reported;
        // 1-based byte offset of the character's last byte; long lines wrap every 72 bytes.
        const auto lastByte = static_cast<std::int32_t>(ch.byteOffset + ch.bytes.size());
        const std::int32_t row = firstLayoutLine + (lastByte - 1) / kLineBytes;
        const std::int32_t column = (lastByte - 1) % kLineBytes + 1;
        ReportBadChar(listing, ch.bytes, charClass, row, column);
        scan.limitReached = scan.reported >= limit;
    }
    return scan;
}

}  // namespace kiran
