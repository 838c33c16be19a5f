#include "listing/cell_canvas.h"

#include <algorithm>
#include <utility>

#include "common/sjis_text.h"

namespace kiran::listing {
CellCanvas::CellCanvas(RowWriter rows, ColorWriter colors)
    : rowWriter_(std::move(rows)), colorWriter_(std::move(colors)) {}

void CellCanvas::Clear() { rows_.Clear(); }

void CellCanvas::DrawText(std::int32_t x, std::int32_t y, std::string_view sjisText, Rgb color) {
    if (x < 0 || y < 0) return;
    // A row already handed on is final; what comes for it is dropped.
    Row* row = rows_.At(y / kRowHeight);  // an empty run still marks its row as written
    if (row == nullptr || sjisText.empty()) return;
    bool added = false;
    const std::uint8_t attribute = palette_.IndexOf(color, added);
    if (added) colorWriter_(attribute, color);
    row->Draw(static_cast<std::size_t>(x / kCellWidth), sjisText, attribute);
}

void CellCanvas::HandOn(const Row& row) {
    const std::size_t end = row.VisibleCells();
    rowWriter_(std::string_view(row.bytes.data(), end),
               std::string_view(row.attributes.data(), end));
}

void CellCanvas::RowsFinal(std::int32_t y) {
    // Rows above this one are final.
    rows_.HandOnAbove(y / kRowHeight, [this](const Row& row) { HandOn(row); });
}

void CellCanvas::FinishStream() {
    if (rows_.Kept().empty()) return;
    RowsFinal(rows_.End() * kRowHeight);
}

}  // namespace kiran::listing
