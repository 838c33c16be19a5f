// The listing as terminal text: a grid of cells, one per half-width
// character (a full-width character takes two), one row per listing row.
//
// A row holds two bytes per cell: the Windows-31J bytes of its cells, and
// apart from them their attributes (colour index, and whether the cell is
// the second half of a wide character), so a stored row costs little more
// than its text, its text is handed to the decoder as it stands and text
// added at its end is copied once. Streaming
// hands each row, rendered, to a writer as soon as the listing says it is
// final, and keeps none it has handed on.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "common/unicode.h"
#include "listing/listing_canvas.h"

namespace kiran {

// The cells of a TextCanvas row as two strings of the same length: their bytes, as
// one run for the decoder, and their attributes.
struct TextCanvasRow {
    std::string bytes;
    std::string attributes;
    void clear() {
        bytes.clear();
        attributes.clear();
    }
    void shrink_to_fit() {
        bytes.shrink_to_fit();
        attributes.shrink_to_fit();
    }
    void swap(TextCanvasRow& other) noexcept {
        bytes.swap(other.bytes);
        attributes.swap(other.attributes);
    }
};

class TextCanvas : public ListingCanvas {
  public:
    // Receives one rendered row ended by LF.
    using RowWriter = std::function<void(std::string_view utf8Row)>;

    void Clear() override;
    void DrawText(std::int32_t x, std::int32_t y, std::string_view sjisText, Rgb color) override;
    // Lines are not shown as text; the labels they join are.
    void DrawLine(std::int32_t, std::int32_t, std::int32_t, std::int32_t, Rgb, LineStyle) override {
    }
    void RowsFinal(std::int32_t y) override;

    // Every row from the first to the last written, trailing blanks removed,
    // each ended by LF, in UTF-8; with `ansiColor` each run carries its
    // 24-bit colour as an ANSI escape sequence. Rows already streamed are not in it.
    std::string Render(bool ansiColor) const;

    // From now on final rows go to `writer` (rendered as by Render) and are dropped.
    void StreamRows(bool ansiColor, RowWriter writer);
    // Hands on the rows still kept (the listing is complete).
    void FinishStream();

  private:
    using Row = TextCanvasRow;
    Row& RowAt(std::int32_t row);
    Row& FindRow(std::int32_t row);
    std::uint8_t ColorIndex(Rgb color);
    std::uint8_t PaletteIndex(Rgb color);
    void RenderRow(const Row& row, bool ansiColor, std::string& out) const;

    std::deque<Row> rows_;
    Row* lastRow_ = nullptr;  // the row RowAt returned last (deque elements stay put)
    std::int32_t lastRowNumber_ = 0;
    std::int32_t firstRow_ = 0;     // row number of rows_.front()
    std::int32_t settledRows_ = 0;  // kept rows before this one are final and trimmed
    std::vector<Rgb> palette_{colors::kBlack};
    std::vector<std::uint32_t> paletteKeys_{0};  // the colours as numbers, for a quick search
    struct ColorSlot {
        std::uint32_t key = 0;
        std::uint8_t index = 0;
        bool used = false;
    };
    std::array<ColorSlot, 16> colorCache_{};
    RowWriter writer_;
    bool streamAnsi_ = false;
    bool streamed_ = false;  // some rows went to the writer already
    mutable SjisDecoder decoder_;
    mutable std::string run_;  // the text of one colour, reused
    std::string rendered_;     // the writer's buffer, reused row after row
    Row spare_;
};

}  // namespace kiran
