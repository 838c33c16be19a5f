#include "document/heading.h"

#include "common/sjis_text.h"

namespace kiran {

namespace {

// Whether the bytes of 【 or 】 occur anywhere, on a character boundary or not:
// most lines have neither, and this test is much cheaper than walking the characters.
bool MayHoldBracket(std::string_view line) {
    const char lead = kOpenBracket[0];  // both brackets share their lead byte
    for (std::size_t at = 0; at + 1 < line.size(); ++at) {
        if (line[at] == lead &&
            (line[at + 1] == kOpenBracket[1] || line[at + 1] == kCloseBracket[1]))
            return true;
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
