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

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "common/unicode.h"
#include "listing/cell_row.h"
#include "listing/listing_canvas.h"

namespace kiran {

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
    using Row = CellRow;
    void RenderRow(const Row& row, bool ansiColor, std::string& out) const;

    CellRows rows_;
    std::int32_t settledRows_ = 0;  // kept rows before this one are final and trimmed
    CellPalette palette_;
    RowWriter writer_;
    bool streamAnsi_ = false;
    mutable SjisDecoder decoder_;
    mutable std::string run_;  // the text of one colour, reused
    std::string rendered_;     // the writer's buffer, reused row after row
};

}  // namespace kiran
