/*
 * Keeps drawn runs sorted into text rows and lines in the order they came, and turns a row into
 * characters and cell positions when asked. TextOf does that by laying the row's runs over each
 * other in cells; copying, searching, counting and MarkOfRow go through it, so they agree on what
 * a row says and where. Nothing composed is stored: a row may still receive runs after it was
 * read, and a long search builds each row it visits anew.
 */
#include "gui/listing_rows.h"

#include <algorithm>

#include "common/sjis_text.h"
#include "gui/gui_text.h"

namespace kiran::gui {
namespace {

// One cell of a row: the bytes of the character that starts there, empty for
// the second half of a full-width one.
struct Cell {
    // Points into the run's own string, so the runs must outlive the cells.
    std::string_view bytes;
    bool secondHalf = false;
};

constexpr std::string_view kBlank = " ";

// Lays the runs down in the order they were added. A full-width letter at x 200 fills cells 2 and
// 3; a later half-width letter at x 300 takes cell 3 and leaves cell 2 blank, so no half letter
// reaches the text.
std::vector<Cell> CellsOf(const std::vector<ListingRows::Run>& runs) {
    std::vector<Cell> row;
    for (const ListingRows::Run& run : runs) {
        if (run.x < 0) continue;
        std::size_t column = static_cast<std::size_t>(run.x / kCellWidth);
        sjis::CharCursor cursor(run.sjisText);
        while (!cursor.AtEnd()) {
            const sjis::CharRef ch = cursor.Next();
            const std::size_t width = ch.bytes.size();
            if (row.size() < column + width) row.resize(column + width, Cell{kBlank, false});
            // Overwriting half of a full-width letter blanks its other half.
            for (std::size_t at = column; at < column + width; ++at) {
                if (row[at].secondHalf && at > 0) row[at - 1] = Cell{kBlank, false};
                if (!row[at].secondHalf && row[at].bytes.size() == 2 && at + 1 < row.size())
                    row[at + 1] = Cell{kBlank, false};
            }
            row[column] = Cell{ch.bytes, false};
            if (width == 2) row[column + 1] = Cell{{}, true};
            column += width;
        }
    }
    while (!row.empty() && !row.back().secondHalf && row.back().bytes == kBlank) row.pop_back();
    return row;
}

// Half-width forms take one cell, everything else two (the fallback when the
// decoded text does not pair up with the characters one to one).
int CellsOfChar(QChar c) {
    const char16_t u = c.unicode();
    return u < 0x80 || (u >= 0xFF61 && u <= 0xFF9F) ? 1 : 2;
}

// Characters whose first cell lies in [fromCell, toCell).
QString Slice(const RowText& row, int fromCell, int toCell) {
    QString out;
    for (qsizetype i = 0; i < row.text.size(); ++i) {
        const int cell = row.cellStart[static_cast<std::size_t>(i)];
        // Cell positions rise along the row, so the rest lies outside too. A full-width letter on
        // cells 4 and 5 is taken whole by a range ending at 5 and left out by one starting at 5.
        if (cell >= toCell) break;
        if (cell >= fromCell) out += row.text[i];
    }
    return out;
}

}  // namespace

void ListingRows::Clear() { *this = ListingRows{}; }

void ListingRows::AddText(std::int32_t x, std::int32_t y, std::string_view sjisText, Rgb color) {
    // Like the text output, nothing above or left of the origin is kept.
    if (y < 0 || x < 0) return;
    const std::size_t row = static_cast<std::size_t>(y / kRowHeight);
    if (rows_.size() <= row) rows_.resize(row + 1);
    rows_[row].push_back(Run{x, y, std::string(sjisText), color});
    // Rows can be filled in any order, so the topmost one is found by comparison; Everything
    // starts there.
    if (firstWritten_ < 0 || static_cast<int>(row) < firstWritten_)
        firstWritten_ = static_cast<int>(row);
    // A half-width character is one byte here and a full-width one two, so the byte count is also
    // the cell count.
    right_ = std::max(right_, x + static_cast<std::int32_t>(sjisText.size()) * kCellWidth);
}

void ListingRows::AddLine(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                          Rgb color, LineStyle style) {
    lines_.push_back(Line{x1, y1, x2, y2, color, style});
    right_ = std::max({right_, x1, x2});
    linesBottom_ = std::max({linesBottom_, y1, y2});
}

std::int32_t ListingRows::Bottom() const {
    return std::max(linesBottom_, static_cast<std::int32_t>(rows_.size()) * kRowHeight);
}

RowText ListingRows::TextOf(int row) const {
    RowText out;
    if (row < 0 || row >= RowCount()) {
        // Callers read cellStart.back() unchecked, so even a row outside the listing gets its end
        // entry.
        out.cellStart.push_back(0);
        return out;
    }
    const std::vector<Cell> cells = CellsOf(RunsOf(row));
    std::string bytes;
    std::vector<int> starts;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (cells[i].secondHalf) continue;
        bytes += cells[i].bytes;
        starts.push_back(static_cast<int>(i));
    }
    out.text = FromSj(bytes);
    // The text counts UTF-16 units, so a character that decodes to more than one breaks the
    // pairing, and the widths are then estimated from the decoded text.
    if (static_cast<std::size_t>(out.text.size()) == starts.size()) {
        out.cellStart = std::move(starts);
    } else {
        int cell = 0;
        for (QChar c : out.text) {
            out.cellStart.push_back(cell);
            cell += CellsOfChar(c);
        }
    }
    out.cellStart.push_back(static_cast<int>(cells.size()));
    return out;
}

TextRange ListingRows::Everything() const {
    if (firstWritten_ < 0) return {};
    return TextRange{{firstWritten_, 0}, {RowCount(), 0}};
}

void ListingRows::ReplayTo(ListingCanvas& target) const {
    for (const std::vector<Run>& row : rows_) {
        for (const Run& run : row) target.DrawText(run.x, run.y, run.sjisText, run.color);
    }
    for (const Line& line : lines_)
        target.DrawLine(line.x1, line.y1, line.x2, line.y2, line.color, line.style);
}

QString ListingRows::TextIn(const TextRange& range) const {
    QString out;
    if (range.Empty()) return out;
    const int last = std::min(range.to.row, RowCount());
    for (int r = std::max(range.from.row, 0); r <= last; ++r) {
        const bool lastRow = r == range.to.row;
        // An end at cell 0 takes nothing of its row; this also stops the loop at the row behind
        // the last.
        if (lastRow && range.to.cell == 0) break;
        const RowText row = TextOf(r);
        const int fromCell = r == range.from.row ? range.from.cell : 0;
        const int toCell = lastRow ? range.to.cell : row.cellStart.back();
        out += Slice(row, fromCell, toCell);
        // A range that runs past the row's text takes its line end.
        if (!lastRow) out += QLatin1Char('\n');
    }
    return out;
}

std::optional<TextRange> ListingRows::Find(const QString& needle, TextPoint from,
                                           bool backward) const {
    const int count = RowCount();
    if (needle.isEmpty() || count == 0) return std::nullopt;
    from.row = std::clamp(from.row, 0, count - 1);
    auto match = [&](const RowText& row, int r, qsizetype at) {
        const int start = row.cellStart[static_cast<std::size_t>(at)];
        // A match at the row's end still finds its end cell, since cellStart has one entry more
        // than the text.
        const int end = row.cellStart[static_cast<std::size_t>(at + needle.size())];
        return TextRange{{r, start}, {r, end}};
    };
    // Character index of the first character at or after `cell`.
    auto indexOf = [](const RowText& row, int cell) {
        qsizetype i = 0;
        while (i < row.text.size() && row.cellStart[static_cast<std::size_t>(i)] < cell) ++i;
        return i;
    };
    // One step more than there are rows, so the starting row comes up twice: first for the part on
    // the search's side of the start, at last for the part skipped then.
    for (int step = 0; step <= count; ++step) {
        // Adding count keeps the remainder from staying negative: from row 1 of 5, three steps
        // back give -2, then row 3.
        const int r =
            backward ? ((from.row - step) % count + count) % count : (from.row + step) % count;
        const RowText row = TextOf(r);
        qsizetype at = -1;
        if (!backward) {
            const qsizetype start = step == 0 ? indexOf(row, from.cell) : 0;
            at = row.text.indexOf(needle, start, Qt::CaseInsensitive);
            // Back on the starting row after wrapping round: only what lies before the start.
            if (step == count && at >= 0 &&
                row.cellStart[static_cast<std::size_t>(at)] >= from.cell)
                at = -1;
        } else {
            qsizetype limit = row.text.size();
            if (step == 0) limit = indexOf(row, from.cell);
            // lastIndexOf takes the last allowed start, so the match ends by the limit: with limit
            // 10 and three letters it starts at 7 at the latest. A negative start would count from
            // the end of the text, hence the length check.
            at = limit >= needle.size()
                     ? row.text.lastIndexOf(needle, limit - needle.size(), Qt::CaseInsensitive)
                     : -1;
            if (step == 0 && limit < needle.size()) at = -1;
        }
        if (at >= 0) return match(row, r, at);
    }
    return std::nullopt;
}

ListingRows::MatchCount ListingRows::CountMatches(const QString& needle, TextPoint at) const {
    MatchCount count;
    if (needle.isEmpty()) return count;
    // Each search goes on behind the match before it, so "aa" counts once in "aaa".
    for (int r = 0; r < RowCount(); ++r) {
        const RowText row = TextOf(r);
        for (qsizetype i = row.text.indexOf(needle, 0, Qt::CaseInsensitive); i >= 0;
             i = row.text.indexOf(needle, i + needle.size(), Qt::CaseInsensitive)) {
            ++count.total;
            if (r == at.row && row.cellStart[static_cast<std::size_t>(i)] == at.cell)
                count.number = count.total;
        }
    }
    return count;
}

QString MarkOfRow(const ListingRows& rows, int row) {
    if (row < 0 || row >= rows.RowCount()) return {};
    const QString text = rows.TextOf(row).text;
    // After the position: "  2頁 5行:", "  1頁 5行目:" or "  1頁16行14桁:".
    const qsizetype colon = text.indexOf(QLatin1Char(':'));
    if (colon < 0 || !text.left(colon).contains(QStringLiteral("行"))) return {};
    const QString after = text.mid(colon + 1);
    // The bracket must open right after the position's colon, and its first closing mark must be
    // followed by another colon. In 「甲」: the closing mark is at 2, so the result is the one
    // character from 1; with keep the brackets stay.
    auto between = [&](QChar open, QChar close, bool keep) -> QString {
        if (!after.startsWith(open)) return {};
        const qsizetype end = after.indexOf(close);
        if (end < 0 || end + 1 >= after.size() || after[end + 1] != QLatin1Char(':')) return {};
        return keep ? after.left(end + 1) : after.mid(1, end - 1);
    };
    if (QString word = between(QChar(0x300C), QChar(0x300D), false); !word.isEmpty()) return word;
    if (QString tag = between(QChar(0x3010), QChar(0x3011), true); !tag.isEmpty()) return tag;
    // A refused character: 『⑩』.
    if (QString character = between(QChar(0x300E), QChar(0x300F), false); !character.isEmpty())
        return character;
    // A numeral row: position, entry, " : ", then the excerpt with the numeral's
    // own span in the message colour.
    if (!after.contains(QStringLiteral(" : "))) return {};
    bool pastEntry = false;
    for (const ListingRows::Run& run : rows.RunsOf(row)) {
        // The separator is compared as a whole run, so it has to be drawn by itself;
        // message-coloured runs before it are passed over.
        if (run.sjisText == " : ") pastEntry = true;
        if (pastEntry && run.color == colors::kMessage && !run.sjisText.empty())
            return FromSj(run.sjisText);
    }
    return {};
}

}  // namespace kiran::gui
