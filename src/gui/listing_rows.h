// The screen listing's content, kept row by row so that painting, copying and
// searching touch only the rows they need, however long the listing is.
// Positions are (row, cell): a cell is one half-width column, so a full-width
// letter takes two cells, as in the text output of the command line.
#pragma once

#include <QString>
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "listing/listing_canvas.h"

namespace kiran::gui {

struct TextPoint {
    int row = 0;
    int cell = 0;
    friend auto operator<=>(const TextPoint&, const TextPoint&) = default;
};

// From `from` up to, not including, `to`; a range that ends at cell 0 of the
// row after the last takes every row with its line end.
struct TextRange {
    TextPoint from;
    TextPoint to;
    bool Empty() const { return !(from < to); }
};

// One row as text: `cellStart[i]` is the first cell of character i, and the
// last entry the cell after the last character.
struct RowText {
    QString text;
    std::vector<int> cellStart;
};

class ListingRows {
  public:
    struct Run {
        std::int32_t x;
        std::int32_t y;
        std::string sjisText;
        Rgb color;
    };
    struct Line {
        std::int32_t x1, y1, x2, y2;
        Rgb color;
        LineStyle style;
    };

    void Clear();
    void AddText(std::int32_t x, std::int32_t y, std::string_view sjisText, Rgb color);
    void AddLine(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, Rgb color,
                 LineStyle style);

    // Rows from the top to the last written one.
    int RowCount() const { return static_cast<int>(rows_.size()); }
    const std::vector<Run>& RunsOf(int row) const { return rows_[static_cast<std::size_t>(row)]; }
    const std::vector<Line>& Lines() const { return lines_; }
    // Widest and lowest extent in listing units, lines included.
    std::int32_t Right() const { return right_; }
    std::int32_t Bottom() const;

    // The row as the text output shows it: later runs overwrite earlier ones
    // cell by cell, trailing blanks removed.
    RowText TextOf(int row) const;
    // Each row of the range ended by LF, the last one only when the range
    // goes past it; the whole listing gives the command line's text output.
    QString TextIn(const TextRange& range) const;
    TextRange Everything() const;

    // Draws every run and line again on another canvas (an SVG picture, say).
    void ReplayTo(ListingCanvas& target) const;

    // The next match of `needle` after `from` (before it, `backward`),
    // wrapping round the listing once; letters compared without case.
    std::optional<TextRange> Find(const QString& needle, TextPoint from, bool backward) const;
    // How many times `needle` stands in the listing (matches do not overlap)
    // and the 1-based number of the one that starts at `at` (0 for none).
    struct MatchCount {
        int number = 0;
        int total = 0;
    };
    MatchCount CountMatches(const QString& needle, TextPoint at) const;

  private:
    std::vector<std::vector<Run>> rows_;
    std::vector<Line> lines_;
    int firstWritten_ = -1;
    std::int32_t right_ = 0;
    std::int32_t linesBottom_ = 0;
};

// What of the document a finding's row points at, to be marked there: the
// word of a 「…」 label, the tag of a 【…】 label, the character of a 『…』
// label, or the characters a numeral
// row excerpts (its message-coloured run); empty for any other row.
QString MarkOfRow(const ListingRows& rows, int row);

}  // namespace kiran::gui
