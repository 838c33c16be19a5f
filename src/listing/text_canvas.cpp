#include "listing/text_canvas.h"

#include <algorithm>
#include <cstring>

#include "common/sjis_text.h"
#include "listing/visible_controls.h"

namespace kiran {
namespace {

constexpr std::uint8_t kSecondHalf = CellRow::kSecondHalf;
constexpr std::uint8_t kColorBits = CellRow::kColorBits;
constexpr char kBlank = ' ';

void AppendAnsiColor(Rgb color, std::string& out) {
    out += "\x1b[38;2;";
    out += std::to_string(color.r);
    out += ';';
    out += std::to_string(color.g);
    out += ';';
    out += std::to_string(color.b);
    out += 'm';
}

}  // namespace

void TextCanvas::Clear() {
    rows_.Clear();
    settledRows_ = 0;
}

void TextCanvas::DrawText(std::int32_t x, std::int32_t y, std::string_view sjisText, Rgb color) {
    if (x < 0 || y < 0) return;
    // A row already handed on is final; what comes for it is dropped.
    Row* row = rows_.At(y / kRowHeight);  // an empty run still marks its row as written
    if (row == nullptr || sjisText.empty()) return;
    bool added = false;
    row->Draw(static_cast<std::size_t>(x / kCellWidth), sjisText, palette_.IndexOf(color, added));
}

void TextCanvas::RenderRow(const Row& row, bool ansiColor, std::string& out) const {
    const std::size_t end = row.VisibleCells();
    std::string& run = run_;
    if (!ansiColor) {
        // One run of the whole row: the cells' bytes as they stand.
        const std::size_t from = out.size();
        decoder_.Append(std::string_view(row.bytes.data(), end), out);
        ShowControls(out, from);
        out += '\n';
        return;
    }
    const std::size_t lineStart = out.size();
    run.clear();
    std::uint8_t runColor = 0;
    auto flush = [&] {
        if (run.empty()) return;
        if (ansiColor) AppendAnsiColor(palette_.Colors()[runColor], out);
        // Only the colour codes are escapes; a document's own are shown.
        const std::size_t from = out.size();
        decoder_.Append(run, out);
        ShowControls(out, from);
        run.clear();
    };
    for (std::size_t i = 0; i < end; ++i) {
        const char byte = row.bytes[i];
        const auto attribute = static_cast<std::uint8_t>(row.attributes[i]);
        // Blanks join the run they stand in, so colours change only at visible
        // text; the second half of a wide character goes with its first.
        if ((attribute & kSecondHalf) == 0 && byte != kBlank &&
            (attribute & kColorBits) != runColor) {
            if (ansiColor) flush();
            runColor = attribute & kColorBits;
        }
        run.push_back(byte);
    }
    flush();
    if (ansiColor && out.size() > lineStart) out += "\x1b[0m";
    out += '\n';
}

std::string TextCanvas::Render(bool ansiColor) const {
    std::string out;
    for (const Row& row : rows_.Kept()) RenderRow(row, ansiColor, out);
    return out;
}

void TextCanvas::StreamRows(bool ansiColor, RowWriter writer) {
    writer_ = std::move(writer);
    streamAnsi_ = ansiColor;
}

void TextCanvas::RowsFinal(std::int32_t y) {
    if (rows_.Kept().empty()) return;
    const std::int32_t finalRows = y / kRowHeight;  // rows above this one are final
    if (!writer_) {
        // A kept row gives back what its growth reserved.
        for (; settledRows_ < std::min(finalRows, rows_.End()); ++settledRows_) {
            if (settledRows_ >= rows_.First()) rows_.Kept(settledRows_).shrink_to_fit();
        }
        return;
    }
    rows_.HandOnAbove(finalRows, [this](const Row& row) {
        rendered_.clear();
        RenderRow(row, streamAnsi_, rendered_);
        writer_(rendered_);
    });
}

void TextCanvas::FinishStream() {
    if (rows_.Kept().empty()) return;
    RowsFinal(rows_.End() * kRowHeight);
}

}  // namespace kiran
