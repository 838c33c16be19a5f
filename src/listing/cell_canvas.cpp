#include "listing/cell_canvas.h"

#include <algorithm>
#include <utility>

#include "common/sjis_text.h"

namespace kiran::listing {
namespace {

constexpr char kBlank = ' ';

std::uint32_t PaletteKey(Rgb color) {
    return std::uint32_t{color.r} << 16 | std::uint32_t{color.g} << 8 | color.b;
}

}  // namespace

CellCanvas::CellCanvas(RowWriter rows, ColorWriter colors)
    : rowWriter_(std::move(rows)), colorWriter_(std::move(colors)) {}

void CellCanvas::Clear() {
    // Rows already handed on stay handed on; the listing starts afresh after them.
    rows_.clear();
    lastRow_ = nullptr;
    firstRow_ = 0;
    streamed_ = false;
}

CellCanvas::Row& CellCanvas::RowAt(std::int32_t row) {
    // A line is several runs on one row: the row of the previous run is kept at hand.
    if (lastRow_ != nullptr && row == lastRowNumber_) return *lastRow_;
    lastRow_ = &FindRow(row);
    lastRowNumber_ = row;
    return *lastRow_;
}

CellCanvas::Row& CellCanvas::FindRow(std::int32_t row) {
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
        // A row handed on lends its buffers to the next one: no allocation per row.
        rows_.back().bytes.swap(spare_.bytes);
        rows_.back().attributes.swap(spare_.attributes);
    }
    return rows_[index];
}

std::uint8_t CellCanvas::ColorIndex(Rgb color) {
    // Colours alternate run by run; a small cache keyed by the colour finds them at once.
    const std::uint32_t key = PaletteKey(color);
    ColorSlot& slot = colorCache_[(key * 2654435761u) >> 28];
    if (slot.used && slot.key == key) return slot.index;
    slot = ColorSlot{key, PaletteIndex(color), true};
    return slot.index;
}

std::uint8_t CellCanvas::PaletteIndex(Rgb color) {
    const std::uint32_t key = PaletteKey(color);
    for (std::size_t i = 0; i < paletteKeys_.size(); ++i) {
        if (paletteKeys_[i] == key) return static_cast<std::uint8_t>(i);
    }
    // The tasks use a dozen colours; should there ever be more, the last index is shared.
    if (palette_.size() > kColorBits) return kColorBits;
    palette_.push_back(color);
    paletteKeys_.push_back(key);
    const auto index = static_cast<std::uint8_t>(palette_.size() - 1);
    colorWriter_(index, color);
    return index;
}

void CellCanvas::DrawText(std::int32_t x, std::int32_t y, std::string_view sjisText, Rgb color) {
    if (x < 0 || y < 0) return;
    const std::int32_t rowNumber = y / kRowHeight;
    // A row already handed on is final; what comes for it is dropped.
    if (streamed_ && rowNumber < firstRow_) return;
    Row& row = RowAt(rowNumber);  // an empty run still marks its row as written
    if (sjisText.empty()) return;
    const std::uint8_t attribute = ColorIndex(color);
    std::size_t column = static_cast<std::size_t>(x / kCellWidth);
    const std::size_t size = sjisText.size();
    if (column >= row.bytes.size()) {
        // Text after the row's end (the usual case) overwrites nothing; every
        // byte is one cell, so the row grows by exactly the text's bytes.
        row.bytes.resize(column, kBlank);
        row.attributes.resize(column, '\0');
        row.bytes.append(sjisText);
        row.attributes.append(size, static_cast<char>(attribute));
        char* attributes = row.attributes.data() + column;
        // A lead byte with a byte after it makes that byte a second half.
        for (std::size_t at = 0; at + 1 < size;) {
            const bool lead = sjis::IsLeadByte(static_cast<unsigned char>(sjisText[at]));
            attributes[at + 1] = static_cast<char>(attribute | (lead ? kSecondHalf : 0));
            at += lead ? 2 : 1;
        }
        return;
    }
    if (row.bytes.size() < column + size) {
        row.bytes.resize(column + size, kBlank);
        row.attributes.resize(column + size, '\0');
    }
    const auto secondHalf = [&](std::size_t cell) {
        return (static_cast<std::uint8_t>(row.attributes[cell]) & kSecondHalf) != 0;
    };
    const auto set = [&](std::size_t cell, char byte, std::uint8_t cellAttribute) {
        row.bytes[cell] = byte;
        row.attributes[cell] = static_cast<char>(cellAttribute);
    };
    sjis::CharCursor cursor(sjisText);
    while (!cursor.AtEnd()) {
        const sjis::CharRef ch = cursor.Next();
        const std::size_t width = ch.bytes.size();
        // Overwriting half of a wide character blanks its other half.
        for (std::size_t i = 0; i < width; ++i) {
            const std::size_t at = column + i;
            if (secondHalf(at) && at > 0) {
                set(at - 1, kBlank, 0);
            } else if (!secondHalf(at) && at + 1 < row.bytes.size() && secondHalf(at + 1)) {
                set(at + 1, kBlank, 0);
            }
        }
        set(column, ch.bytes[0], attribute);
        if (width == 2) set(column + 1, ch.bytes[1], attribute | kSecondHalf);
        column += width;
    }
}

void CellCanvas::HandOn(const Row& row) {
    std::size_t end = row.bytes.size();
    while (end > 0 && (static_cast<std::uint8_t>(row.attributes[end - 1]) & kSecondHalf) == 0 &&
           row.bytes[end - 1] == kBlank) {
        --end;
    }
    rowWriter_(std::string_view(row.bytes.data(), end),
               std::string_view(row.attributes.data(), end));
}

void CellCanvas::RowsFinal(std::int32_t y) {
    const std::int32_t finalRows = y / kRowHeight;  // rows above this one are final
    while (!rows_.empty() && firstRow_ < finalRows) {
        HandOn(rows_.front());
        if (lastRow_ == &rows_.front()) lastRow_ = nullptr;
        spare_ = std::move(rows_.front());
        spare_.bytes.clear();
        spare_.attributes.clear();
        rows_.pop_front();
        ++firstRow_;
        streamed_ = true;
    }
}

void CellCanvas::FinishStream() {
    if (rows_.empty()) return;
    RowsFinal((firstRow_ + static_cast<std::int32_t>(rows_.size())) * kRowHeight);
}

}  // namespace kiran::listing
