// The listing as terminal text: a grid of cells, one per half-width
// character (a full-width character takes two), one row per listing row.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "listing/listing_canvas.h"

namespace kiran {

class TextCanvas : public ListingCanvas {
  public:
    void Clear() override { rows_.clear(); }
    void DrawText(std::int32_t x, std::int32_t y, std::string_view sjisText, Rgb color) override;
    // Lines are not shown as text; the labels they join are.
    void DrawLine(std::int32_t, std::int32_t, std::int32_t, std::int32_t, Rgb, LineStyle) override {
    }

    // Every row from the first to the last written, trailing blanks removed,
    // each ended by LF, in UTF-8; with `ansiColor` each run carries its
    // 24-bit colour as an ANSI escape sequence.
    std::string Render(bool ansiColor) const;

    // Marks a row as written even when nothing visible is in it.
    void TouchRow(std::int32_t row) { rows_[row]; }

  private:
    struct Cell {
        std::string bytes;  // one Windows-31J character; empty for the second half of a wide one
        Rgb color;
        bool secondHalf = false;
    };
    using Row = std::vector<Cell>;
    std::map<std::int32_t, Row> rows_;
};

}  // namespace kiran
