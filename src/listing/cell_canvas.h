// The listing as rows of cells, laid out as the text canvas lays them out
// (CellRow), each row handed on as its cells as
// soon as the listing says it is final. Rendering the cells is left to the
// receiver, which may do it on another thread: the HTML report puts them in
// their HTML form beside the drawing, with no terminal text in between.
//
// An attribute is a colour index (the low seven bits) and kSecondHalf for
// the second cell of a full-width character. Colours get their indices in
// the order first drawn, index 0 is black.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "listing/cell_row.h"
#include "listing/listing_canvas.h"

namespace kiran::listing {

class CellCanvas : public ListingCanvas {
  public:
    static constexpr std::uint8_t kSecondHalf = CellRow::kSecondHalf;
    static constexpr std::uint8_t kColorBits = CellRow::kColorBits;

    // A final row: its Windows-31J bytes and their attributes, of the same
    // length, trailing blanks left out.
    using RowWriter = std::function<void(std::string_view bytes, std::string_view attributes)>;
    // A colour given an index, before any row that uses it is handed on.
    using ColorWriter = std::function<void(std::uint8_t index, Rgb color)>;

    CellCanvas(RowWriter rows, ColorWriter colors);

    void Clear() override;
    void DrawText(std::int32_t x, std::int32_t y, std::string_view sjisText, Rgb color) override;
    // Lines are not cells; the labels they join are.
    void DrawLine(std::int32_t, std::int32_t, std::int32_t, std::int32_t, Rgb, LineStyle) override {
    }
    void RowsFinal(std::int32_t y) override;
    // Hands on the rows still kept (the listing is complete).
    void FinishStream();
    // Every colour with its index, as handed to the colour writer.
    const std::vector<Rgb>& Palette() const { return palette_.Colors(); }

  private:
    using Row = CellRow;
    void HandOn(const Row& row);

    RowWriter rowWriter_;
    ColorWriter colorWriter_;
    CellRows rows_;
    CellPalette palette_;
};

}  // namespace kiran::listing
