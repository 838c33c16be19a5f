#include "gui/listing_widget.h"

#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <map>

#include "gui/gui_font.h"

namespace kiran::gui {

ListingWidget::ListingWidget(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("pct"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    metrics_ = ScreenMetrics(ListingFont(), this);
    setMouseTracking(true);
}

void ListingWidget::Clear() {
    picture_.Clear();
    update();
}

void ListingWidget::DrawText(std::int32_t x, std::int32_t y, std::string_view sjisText, Rgb color) {
    picture_.AddText(x, y, sjisText, color);
}

void ListingWidget::DrawLine(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                             Rgb color, LineStyle style) {
    picture_.AddLine(x1, y1, x2, y2, color, style);
}

void ListingWidget::Refresh() {
    FitContents(minimum_);
    update();
}

void ListingWidget::FitContents(QSize minimum) {
    minimum_ = minimum;
    // A little room below the last row, as the old picture box kept 3 %.
    const int w = static_cast<int>(metrics_.X(picture_.right) + metrics_.cellPx * 2);
    const int h = static_cast<int>(metrics_.Y(picture_.bottom) * 1.03 + metrics_.rowPx);
    const QSize wanted(std::max(w, minimum.width()), std::max(h, minimum.height()));
    if (wanted != size()) resize(wanted);
}

QString ListingWidget::PlainText() const {
    // Rows in order, runs of a row from left to right, blanks for the gaps.
    std::map<std::int32_t, std::map<std::int32_t, QString>> rows;
    for (const auto& run : picture_.texts) rows[run.y][run.x] += run.text;
    QString out;
    for (const auto& [y, runs] : rows) {
        QString line;
        for (const auto& [x, text] : runs) {
            const int column = x / kCellWidth;
            // Columns count half-width cells; a full-width letter takes two.
            int used = 0;
            for (QChar c : line)
                used +=
                    c.unicode() < 0x80 || (c.unicode() >= 0xFF61 && c.unicode() <= 0xFF9F) ? 1 : 2;
            if (column > used) line += QString(column - used, QLatin1Char(' '));
            line += text;
        }
        out += line + QLatin1Char('\n');
    }
    return out;
}

void ListingWidget::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.fillRect(event->rect(), Qt::white);
    PaintListing(painter, picture_, metrics_, QRectF(event->rect()));
}

}  // namespace kiran::gui
