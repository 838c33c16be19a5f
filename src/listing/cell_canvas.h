// The listing as rows of cells, laid out as the text canvas lays them out
// (one cell per half-width character, a full-width character in two, a
// later text overwriting an earlier one), each row handed on as its cells as
// soon as the listing says it is final. Rendering the cells is left to the
// receiver, which may do it on another thread: the HTML report puts them in
// their HTML form beside the drawing, with no terminal text in between.
//
// An attribute is a colour index (the low seven bits) and kSecondHalf for
// the second cell of a full-width character. Colours get their indices in
// the order first drawn, index 0 is black.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "listing/listing_canvas.h"

namespace kiran::listing {

class CellCanvas : public ListingCanvas {
  public:
    static constexpr std::uint8_t kSecondHalf = 0x80;
    static constexpr std::uint8_t kColorBits = 0x7F;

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
    const std::vector<Rgb>& Palette() const { return palette_; }

  private:
    struct Row {
        std::string bytes;
        std::string attributes;
    };
    Row& RowAt(std::int32_t row);
    Row& FindRow(std::int32_t row);
    std::uint8_t ColorIndex(Rgb color);
    std::uint8_t PaletteIndex(Rgb color);
    void HandOn(const Row& row);

    RowWriter rowWriter_;
    ColorWriter colorWriter_;
    std::deque<Row> rows_;
    Row* lastRow_ = nullptr;  // the row RowAt returned last (deque elements stay put)
    std::int32_t lastRowNumber_ = 0;
    std::int32_t firstRow_ = 0;  // row number of rows_.front()
    bool streamed_ = false;      // some rows were handed on already
    std::vector<Rgb> palette_{colors::kBlack};
    std::vector<std::uint32_t> paletteKeys_{0};  // the colours as numbers, for a quick search
    struct ColorSlot {
        std::uint32_t key = 0;
        std::uint8_t index = 0;
        bool used = false;
    };
    std::array<ColorSlot, 16> colorCache_{};
    Row spare_;
};

}  // namespace kiran::listing
