/*
 * Cuts a working text into the layout lines it fills, and reads positions back out of listing
 * rows. Loading passes each line through a layout counter and then splits it into rows from the
 * counter's first and last line and the carry left by the lines before. The row parsers are
 * separate from that state: they take UTF-8 text, whereas the loaded lines are Shift-JIS, and
 * return 0 for a row of another form.
 */
#include "session/document_map.h"

#include <algorithm>

#include "common/sjis_text.h"
#include "document/ignored_lead.h"
#include "document/layout.h"
#include "document/line_reader.h"

namespace kiran {
namespace {

constexpr std::string_view kPageWord = "\xE9\xA0\x81";         // 頁
constexpr std::string_view kLineWord = "\xE8\xA1\x8C";         // 行
constexpr std::string_view kLineOfPageTail = "\xE7\x9B\xAE:";  // 目:
constexpr std::string_view kColumnWord = "\xE6\xA1\x81";       // 桁

// Digits after optional blanks, at most `width` characters in all; -1 when none.
int FieldValue(std::string_view text, std::size_t& at, std::size_t width) {
    // The width includes the blanks, so "  1" fills a field of 3. On -1 the blanks have still been
    // passed.
    const std::size_t end = std::min(text.size(), at + width);
    while (at < end && text[at] == ' ') ++at;
    if (at == end || text[at] < '0' || text[at] > '9') return -1;
    int value = 0;
    while (at < end && text[at] >= '0' && text[at] <= '9') value = value * 10 + (text[at++] - '0');
    return value;
}

// The position moves only on a match, so a caller can try another word at the same place.
bool Skip(std::string_view text, std::size_t& at, std::string_view word) {
    if (text.substr(at, word.size()) != word) return false;
    at += word.size();
    return true;
}

}  // namespace

bool DocumentMap::Load(const std::string& path, std::string_view ignoreChar) {
    // Cleared first, so a file that cannot be opened leaves an empty map; after a read error the
    // lines read so far remain, but the result is false.
    lines_.clear();
    rows_.clear();
    LineReader reader;
    if (!reader.Open(path)) return false;
    LayoutCounter layout;
    std::string line;
    while (reader.ReadLine(line)) {
        StripIgnoredLead(line, ignoreChar);
        // Taken before Advance counts this line, because AddRows needs the carry the line started
        // with.
        const std::int32_t carryIn = layout.LayoutCarry();
        const std::int32_t first = layout.Advance(line.size());
        lines_.push_back(DocumentLine{line, first, layout.LayoutLine()});
        AddRows(static_cast<int>(lines_.size()) - 1, carryIn);
    }
    return !reader.Failed();
}

void DocumentMap::AddRows(int line, std::int32_t carryIn) {
    const DocumentLine& shown = lines_[static_cast<std::size_t>(line)];
    const std::string_view text = shown.sjisText;
    std::size_t from = 0;
    std::size_t at = 0;
    const std::size_t rows = static_cast<std::size_t>(shown.lastLayoutLine) -
                             static_cast<std::size_t>(shown.firstLayoutLine) + 1;
    // With a carry of 10, a line of 150 bytes is cut at 62 and 134, giving three rows. A
    // double-byte character starting at byte 61 moves to the second row, but the next limit stays
    // 134, since limits come from k and not from the last cut.
    for (std::size_t k = 1; k < rows; ++k) {
        // Layout line k of the line ends where the bytes plus the carry reach 72 k.
        const std::size_t limit =
            k * static_cast<std::size_t>(kLineBytes) - static_cast<std::size_t>(carryIn);
        while (at < text.size() && at + sjis::CharByteLength(text, at) <= limit)
            at += sjis::CharByteLength(text, at);
        rows_.push_back(LayoutRow{line, from, at});
        from = at;
    }
    // The last row takes what is left, which may be nothing: an empty line still gets one row.
    rows_.push_back(LayoutRow{line, from, text.size()});
}

std::int32_t LayoutLineOfRow(std::string_view row) {
    // The fields are right-aligned: 3 characters of page, 2 of line.
    std::size_t at = 0;
    const int page = FieldValue(row, at, 3);
    if (page < 1 || !Skip(row, at, kPageWord)) return 0;
    const std::size_t lineStart = at;
    const int line = FieldValue(row, at, 2);
    if (line < 1 || at - lineStart > 2 || !Skip(row, at, kLineWord)) return 0;
    // A refused character's row names its column too: "  1頁16行14桁:".
    const std::size_t columnStart = at;
    // The column is optional. Digits without the column word put the position back, and the row is
    // then refused below.
    if (FieldValue(row, at, 3) > 0 && !Skip(row, at, kColumnWord)) at = columnStart;
    if (!Skip(row, at, ":") && !Skip(row, at, kLineOfPageTail)) return 0;
    // Pages and lines count from 1, so "  2頁 5行:" is kPageLines + 5.
    return (page - 1) * kPageLines + line;
}

int FormLineOfRow(std::string_view row) {
    // The field is right-aligned in 3 characters: up to 999 in the field, more beside it.
    std::size_t at = 0;
    while (at < row.size() && row[at] == ' ') ++at;
    if (at > 3) return 0;
    // Nine characters keep the value within an int; a tenth digit is met by the check for the line
    // word and refused.
    const int line = FieldValue(row, at, 9);
    if (line < 1 || !Skip(row, at, kLineWord) || !Skip(row, at, ":")) return 0;
    return line;
}

}  // namespace kiran
