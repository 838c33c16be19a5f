#include "listing/text_canvas.h"

#include <algorithm>
#include <cstring>

#include "common/sjis_text.h"
#include "listing/visible_controls.h"

namespace kiran {
namespace {

constexpr std::uint8_t kSecondHalf = 0x80;
constexpr std::uint8_t kColorBits = 0x7F;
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

std::size_t CellCount(const TextCanvasRow& row) { return row.bytes.size(); }
char Byte(const TextCanvasRow& row, std::size_t cell) { return row.bytes[cell]; }
std::uint8_t Attribute(const TextCanvasRow& row, std::size_t cell) {
    return static_cast<std::uint8_t>(row.attributes[cell]);
}
bool SecondHalf(const TextCanvasRow& row, std::size_t cell) {
    return (Attribute(row, cell) & kSecondHalf) != 0;
}
void SetCell(TextCanvasRow& row, std::size_t cell, char byte, std::uint8_t attribute) {
    row.bytes[cell] = byte;
    row.attributes[cell] = static_cast<char>(attribute);
}
void Blank(TextCanvasRow& row, std::size_t cell) { SetCell(row, cell, kBlank, 0); }
// A cell that starts a wide character: its second half follows it.
bool WideLead(const TextCanvasRow& row, std::size_t cell) {
    return !SecondHalf(row, cell) && cell + 1 < CellCount(row) && SecondHalf(row, cell + 1);
}
// Widens the row to `cells` cells (never narrows it); the new cells are blank.
void GrowTo(TextCanvasRow& row, std::size_t cells) {
    if (cells <= CellCount(row)) return;
    row.bytes.resize(cells, kBlank);
    row.attributes.resize(cells, '\0');
}

std::uint32_t PaletteKey(Rgb color) {
    return std::uint32_t{color.r} << 16 | std::uint32_t{color.g} << 8 | color.b;
}

}  // namespace

void TextCanvas::Clear() {
    // Rows already handed on stay written; the listing starts afresh after them.
    rows_.clear();
    lastRow_ = nullptr;
    firstRow_ = 0;
    settledRows_ = 0;
    streamed_ = false;
}

TextCanvas::Row& TextCanvas::RowAt(std::int32_t row) {
    // A line is several runs on one row: the row of the previous run is kept at hand.
    if (lastRow_ != nullptr && row == lastRowNumber_) return *lastRow_;
    lastRow_ = &FindRow(row);
    lastRowNumber_ = row;
    return *lastRow_;
}

TextCanvas::Row& TextCanvas::FindRow(std::int32_t row) {
    if (rows_.empty() && !streamed_) {
        firstRow_ = row;
        rows_.emplace_back();
    } else if (row < firstRow_) {
        rows_.insert(rows_.begin(), static_cast<std::size_t>(firstRow_ - row), Row());
        firstRow_ = row;
    }
    const std::size_t index = static_cast<std::size_t>(row - firstRow_);
    if (index >= rows_.size()) {
        rows_.resize(index + 1);
        // A streamed row's buffer serves the next one: no allocation per row.
        rows_.back().swap(spare_);
    }
    return rows_[index];
}

std::uint8_t TextCanvas::ColorIndex(Rgb color) {
    // Colours alternate run by run; a small cache keyed by the colour finds them at once.
    const std::uint32_t key = PaletteKey(color);
    ColorSlot& slot = colorCache_[(key * 2654435761u) >> 28];
    if (slot.used && slot.key == key) return slot.index;
    slot = ColorSlot{key, PaletteIndex(color), true};
    return slot.index;
}

std::uint8_t TextCanvas::PaletteIndex(Rgb color) {
    const std::uint32_t key = PaletteKey(color);
    for (std::size_t i = 0; i < paletteKeys_.size(); ++i) {
        if (paletteKeys_[i] == key) return static_cast<std::uint8_t>(i);
    }
    // The tasks use a dozen colours; should there ever be more, the last index is shared.
    if (palette_.size() > kColorBits) return kColorBits;
    palette_.push_back(color);
    paletteKeys_.push_back(key);
    return static_cast<std::uint8_t>(palette_.size() - 1);
}

void TextCanvas::DrawText(std::int32_t x, std::int32_t y, std::string_view sjisText, Rgb color) {
    if (x < 0 || y < 0) return;
    const std::int32_t rowNumber = y / kRowHeight;
    // A row already handed on is final; what comes for it is dropped.
    if (streamed_ && rowNumber < firstRow_) return;
    Row& row = RowAt(rowNumber);  // an empty run still marks its row as written
    if (sjisText.empty()) return;
    const std::uint8_t attribute = ColorIndex(color);
    std::size_t column = static_cast<std::size_t>(x / kCellWidth);
    if (column >= CellCount(row)) {
        // Text after the row's end (the usual case) overwrites nothing; every
        // byte is one cell, so the row grows by exactly the text's bytes.
        const std::size_t size = sjisText.size();
        GrowTo(row, column);
        row.bytes.append(sjisText);
        row.attributes.append(size, static_cast<char>(attribute));
        char* attributes = row.attributes.data() + column;
        // A lead byte with a byte after it makes that byte a second half;
        // without a branch, as text mixes both kinds of character.
        for (std::size_t at = 0; at + 1 < size;) {
            const bool lead = sjis::IsLeadByte(static_cast<unsigned char>(sjisText[at]));
            attributes[at + 1] = static_cast<char>(attribute | (lead ? kSecondHalf : 0));
            at += lead ? 2 : 1;
        }
        return;
    }
    // Every byte is one cell: the row is widened once, not a character at a time.
    GrowTo(row, column + sjisText.size());
    sjis::CharCursor cursor(sjisText);
    while (!cursor.AtEnd()) {
        const sjis::CharRef ch = cursor.Next();
        const std::size_t width = ch.bytes.size();
        // Overwriting half of a wide character blanks its other half.
        for (std::size_t i = 0; i < width; ++i) {
            const std::size_t at = column + i;
            if (SecondHalf(row, at) && at > 0) {
                Blank(row, at - 1);
            } else if (WideLead(row, at)) {
                Blank(row, at + 1);
            }
        }
        SetCell(row, column, ch.bytes[0], attribute);
        if (width == 2) SetCell(row, column + 1, ch.bytes[1], attribute | kSecondHalf);
        column += width;
    }
}

void TextCanvas::RenderRow(const Row& row, bool ansiColor, std::string& out) const {
    std::size_t end = CellCount(row);
    while (end > 0 && !SecondHalf(row, end - 1) && Byte(row, end - 1) == kBlank) --end;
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
        if (ansiColor) AppendAnsiColor(palette_[runColor], out);
        // Only the colour codes are escapes; a document's own are shown.
        const std::size_t from = out.size();
        decoder_.Append(run, out);
        ShowControls(out, from);
        run.clear();
    };
    for (std::size_t i = 0; i < end; ++i) {
        const char byte = Byte(row, i);
        const std::uint8_t attribute = Attribute(row, i);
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
    for (const Row& row : rows_) RenderRow(row, ansiColor, out);
    return out;
}

void TextCanvas::StreamRows(bool ansiColor, RowWriter writer) {
    writer_ = std::move(writer);
    streamAnsi_ = ansiColor;
}

void TextCanvas::RowsFinal(std::int32_t y) {
    if (rows_.empty()) return;
    const std::int32_t finalRows = y / kRowHeight;  // rows above this one are final
    if (!writer_) {
        // A kept row gives back what its growth reserved.
        const std::int32_t last = firstRow_ + static_cast<std::int32_t>(rows_.size());
        for (; settledRows_ < std::min(finalRows, last); ++settledRows_) {
            if (settledRows_ >= firstRow_) rows_[settledRows_ - firstRow_].shrink_to_fit();
        }
        return;
    }
    while (!rows_.empty() && firstRow_ < finalRows) {
        rendered_.clear();
        RenderRow(rows_.front(), streamAnsi_, rendered_);
        writer_(rendered_);
        if (lastRow_ == &rows_.front()) lastRow_ = nullptr;
        spare_ = std::move(rows_.front());
        spare_.clear();
        rows_.pop_front();
        ++firstRow_;
        streamed_ = true;
    }
}

void TextCanvas::FinishStream() {
    if (rows_.empty()) return;
    RowsFinal((firstRow_ + static_cast<std::int32_t>(rows_.size())) * kRowHeight);
}

}  // namespace kiran
