#include "listing/text_canvas.h"

#include "common/sjis_text.h"
#include "common/unicode.h"

namespace kiran {
namespace {

std::string AnsiColor(Rgb color) {
    return "\x1b[38;2;" + std::to_string(color.r) + ";" + std::to_string(color.g) + ";" +
           std::to_string(color.b) + "m";
}

}  // namespace

void TextCanvas::DrawText(std::int32_t x, std::int32_t y, std::string_view sjisText, Rgb color) {
    if (x < 0 || y < 0) return;
    Row& row = rows_[y / kRowHeight];  // an empty run still marks its row as written
    std::size_t column = static_cast<std::size_t>(x / kCellWidth);
    sjis::CharCursor cursor(sjisText);
    while (!cursor.AtEnd()) {
        const sjis::CharRef ch = cursor.Next();
        const std::size_t width = ch.bytes.size();
        if (row.size() < column + width)
            row.resize(column + width, Cell{" ", colors::kBlack, false});
        // Overwriting half of a wide character blanks its other half.
        auto clearAround = [&](std::size_t at) {
            if (row[at].secondHalf && at > 0) row[at - 1] = Cell{" ", colors::kBlack, false};
            if (!row[at].secondHalf && row[at].bytes.size() == 2 && at + 1 < row.size()) {
                row[at + 1] = Cell{" ", colors::kBlack, false};
            }
        };
        for (std::size_t i = 0; i < width; ++i) clearAround(column + i);
        row[column] = Cell{std::string(ch.bytes), color, false};
        if (width == 2) row[column + 1] = Cell{"", color, true};
        column += width;
    }
}

std::string TextCanvas::Render(bool ansiColor) const {
    std::string out;
    if (rows_.empty()) return out;
    const std::int32_t first = rows_.begin()->first;
    const std::int32_t last = rows_.rbegin()->first;
    for (std::int32_t r = first; r <= last; ++r) {
        const auto found = rows_.find(r);
        std::string line;
        if (found != rows_.end()) {
            const Row& row = found->second;
            std::size_t end = row.size();
            while (end > 0 && !row[end - 1].secondHalf && row[end - 1].bytes == " ") --end;
            std::string run;
            Rgb runColor = colors::kBlack;
            auto flush = [&] {
                if (run.empty()) return;
                if (ansiColor) line += AnsiColor(runColor);
                line += SjisToUtf8(run);
                run.clear();
            };
            for (std::size_t i = 0; i < end; ++i) {
                const Cell& cell = row[i];
                if (cell.secondHalf) continue;
                // Blanks join the run they stand in, so colours change only at visible text.
                if (cell.bytes != " " && !(cell.color == runColor)) {
                    if (ansiColor) flush();
                    runColor = cell.color;
                }
                run += cell.bytes;
            }
            flush();
            if (ansiColor && !line.empty()) line += "\x1b[0m";
        }
        out += line;
        out += '\n';
    }
    return out;
}

}  // namespace kiran
