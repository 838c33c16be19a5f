// The one paint routine of the listing: the screen widget, the printer and the
// PDF output all draw recorded text runs and lines through it.
#pragma once

#include <QColor>
#include <QFont>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <vector>

#include "listing/listing_canvas.h"

class QPainter;
class QPaintDevice;

namespace kiran::gui {

// What a listing target has drawn, in listing units, with the text already decoded.
struct ListingPicture {
    struct Text {
        std::int32_t x;
        std::int32_t y;
        QString text;
        QColor color;
    };
    struct Line {
        std::int32_t x1, y1, x2, y2;
        QColor color;
        LineStyle style;
    };
    std::vector<Text> texts;
    std::vector<Line> lines;
    std::int32_t right = 0;   // widest extent drawn
    std::int32_t bottom = 0;  // lowest extent drawn

    void Clear() { *this = ListingPicture{}; }
    void AddText(std::int32_t x, std::int32_t y, std::string_view sjisText, Rgb color);
    void AddLine(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, Rgb color,
                 LineStyle style);
};

// How listing units map to device pixels for one font on one device.
struct ListingMetrics {
    QFont font;
    double cellPx = 8.0;  // one half-width cell (100 units)
    double rowPx = 16.0;  // one text row (200 units)
    double ascentPx = 12.0;

    double X(std::int32_t units) const { return units * cellPx / kCellWidth; }
    double Y(std::int32_t units) const { return units * rowPx / kRowHeight; }
};

// Cell and row from the font's own measures on the device: a cell is the wider
// of a half-width letter and half a full-width letter, so no run overlaps the next.
ListingMetrics ScreenMetrics(const QFont& font, QPaintDevice* device = nullptr);

// Listing units as twips on a device of `dpi` dots per inch; the font is scaled
// down until a full-width letter fits into two cells.
ListingMetrics TwipMetrics(QFont font, QPaintDevice* device, double dpi);

// One listing line from `a` to `b` (device pixels), dotted or solid, in the
// width the cell size asks for.
void DrawListingLine(QPainter& painter, QPointF a, QPointF b, const QColor& color, LineStyle style,
                     const ListingMetrics& metrics);

// Draws everything of `picture` that meets `clip` (device pixels; an empty clip draws all).
void PaintListing(QPainter& painter, const ListingPicture& picture, const ListingMetrics& metrics,
                  const QRectF& clip = QRectF());

}  // namespace kiran::gui
