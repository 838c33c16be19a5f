/*
 * Collects a listing as text runs and lines in its own units and paints it at the scale of the
 * device. AddText and AddLine fill a ListingPicture and widen its extent, ScreenMetrics or
 * TwipMetrics supplies the font and the cell size in pixels, and PaintListing places the items
 * through those metrics.
 */
#include "gui/listing_painter.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPen>
#include <algorithm>
#include <cmath>

#include "gui/gui_text.h"

namespace kiran::gui {
namespace {

QColor ToQColor(Rgb c) { return QColor(c.r, c.g, c.b); }

// A cell is one half-width column, so the full-width あ counts half. The larger value wins: M at 7
// and あ at 16 pixels give 8.
double CellOf(const QFontMetricsF& fm) {
    return std::max(fm.horizontalAdvance(QLatin1Char('M')),
                    fm.horizontalAdvance(QString::fromUtf8("\xE3\x81\x82")) / 2.0);
}

}  // namespace

void ListingPicture::AddText(std::int32_t x, std::int32_t y, std::string_view sjisText, Rgb color) {
    texts.push_back(Text{x, y, FromSj(sjisText), ToQColor(color)});
    // Bytes equal cells in this encoding: two kanji and three ASCII letters are 7 bytes and 7
    // columns.
    right = std::max(right, x + static_cast<std::int32_t>(sjisText.size()) * kCellWidth);
    bottom = std::max(bottom, y + kRowHeight);
}

void ListingPicture::AddLine(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                             Rgb color, LineStyle style) {
    lines.push_back(Line{x1, y1, x2, y2, ToQColor(color), style});
    right = std::max({right, x1, x2});
    bottom = std::max({bottom, y1, y2});
}

ListingMetrics ScreenMetrics(const QFont& font, QPaintDevice* device) {
    const QFontMetricsF fm = device ? QFontMetricsF(font, device) : QFontMetricsF(font);
    ListingMetrics m;
    m.font = font;
    m.cellPx = std::ceil(CellOf(fm));
    m.rowPx = std::ceil(fm.lineSpacing()) + 1.0;
    m.ascentPx = fm.ascent();
    return m;
}

// Here the cell is fixed by the resolution, 1440 units to the inch, and the font has to fit it.
// Each step takes 5 % off until width and height both fit; 20 steps end at about 36 % of the size.
// A font that is too small is not enlarged.
ListingMetrics TwipMetrics(QFont font, QPaintDevice* device, double dpi) {
    ListingMetrics m;
    m.cellPx = dpi * kCellWidth / 1440.0;
    m.rowPx = dpi * kRowHeight / 1440.0;
    for (int i = 0; i < 20; ++i) {
        const QFontMetricsF fm(font, device);
        if (CellOf(fm) <= m.cellPx && fm.height() <= m.rowPx) break;
        font.setPointSizeF(font.pointSizeF() * 0.95);
    }
    m.font = font;
    m.ascentPx = QFontMetricsF(font, device).ascent();
    return m;
}

void DrawListingLine(QPainter& painter, QPointF a, QPointF b, const QColor& color, LineStyle style,
                     const ListingMetrics& metrics) {
    QPen pen(color);
    pen.setStyle(style == LineStyle::kDotted ? Qt::DotLine : Qt::SolidLine);
    pen.setWidthF(std::max(1.0, metrics.cellPx / 12.0));
    painter.setPen(pen);
    painter.drawLine(a, b);
}

void PaintListing(QPainter& painter, const ListingPicture& picture, const ListingMetrics& metrics,
                  const QRectF& clip) {
    painter.save();
    painter.setFont(metrics.font);
    // An empty clip means the whole picture, not nothing.
    const bool all = clip.isEmpty();
    for (const ListingPicture::Text& run : picture.texts) {
        const double top = metrics.Y(run.y);
        if (!all && (top > clip.bottom() || top + metrics.rowPx < clip.top())) continue;
        painter.setPen(run.color);
        // drawText takes the baseline, so the ascent is added to the row's top.
        painter.drawText(QPointF(metrics.X(run.x), top + metrics.ascentPx), run.text);
    }
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (const ListingPicture::Line& line : picture.lines) {
        const QPointF a(metrics.X(line.x1), metrics.Y(line.y1));
        const QPointF b(metrics.X(line.x2), metrics.Y(line.y2));
        // A horizontal or vertical line has a rectangle without height or width, which
        // intersects() rejects; the margin of 1 gives it an area.
        if (!all && !clip.intersects(QRectF(a, b).normalized().adjusted(-1, -1, 1, 1))) continue;
        DrawListingLine(painter, a, b, line.color, line.style, metrics);
    }
    painter.restore();
}

}  // namespace kiran::gui
