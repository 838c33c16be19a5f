#include "document/heading.h"

#include "common/sjis_text.h"

namespace kiran {

namespace {

// Whether the bytes of 【 or 】 occur anywhere, on a character boundary or not:
// most lines have neither, and this test is much cheaper than walking the
// characters. It looks for the second bytes, which are rare in Japanese text
// (the shared first byte 0x81 also starts 、 and 。).
bool MayHoldBracket(std::string_view line) {
    for (const char second : {kOpenBracket[1], kCloseBracket[1]}) {
        for (std::size_t at = line.find(second, 1); at != std::string_view::npos;
             at = line.find(second, at + 1)) {
            if (line[at - 1] == kOpenBracket[0]) return true;
        }
    }
    return false;
}

}  // namespace

HeadingSplit SplitHeading(std::string_view line) {
    HeadingSplit split;
    if (!MayHoldBracket(line)) return split;
    sjis::CharCursor cursor(line);
    while (!cursor.AtEnd() && (split.openPos == 0 || split.closePos == 0)) {
        const sjis::CharRef ch = cursor.Next();
        if (split.openPos == 0 && ch.bytes == kOpenBracket) split.openPos = ch.byteOffset + 1;
        if (split.closePos == 0 && ch.bytes == kCloseBracket) split.closePos = ch.byteOffset + 1;
    }
    if (split.IsTag()) {
        split.headBefore = line.substr(0, split.openPos - 1);
        split.headName = line.substr(split.openPos + 1, split.closePos - split.openPos - 2);
        split.headAfter = line.substr(split.closePos + 1);
    }
    return split;
}

BlankCount CountLeadingBlanks(std::string_view headBefore) {
    BlankCount count;
    sjis::CharCursor cursor(headBefore);
    while (!cursor.AtEnd()) {
        const sjis::CharRef ch = cursor.Next();
        if (ch.bytes == " ") {
            count.units += 1;
        } else if (ch.bytes == sjis::kWideBlank) {
            count.units += 2;
        } else {
            count.stopChar = ch.bytes;
            break;
        }
    }
    return count;
}

}  // namespace kiran
