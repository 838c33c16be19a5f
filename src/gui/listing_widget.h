// The listing picture `pct`: a ListingCanvas that keeps every text run and line
// and paints them; it grows to hold all that was written, so nothing is dropped.
#pragma once

#include <QWidget>

#include "gui/listing_painter.h"
#include "listing/listing_canvas.h"

namespace kiran::gui {

class ListingWidget : public QWidget, public ListingCanvas {
    Q_OBJECT
  public:
    explicit ListingWidget(QWidget* parent = nullptr);

    void Clear() override;
    void DrawText(std::int32_t x, std::int32_t y, std::string_view sjisText, Rgb color) override;
    void DrawLine(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, Rgb color,
                  LineStyle style) override;
    void Refresh() override;

    // Size for what was drawn, at least `minimum` (the visible frame).
    void FitContents(QSize minimum);

    const ListingPicture& Picture() const { return picture_; }
    const ListingMetrics& Metrics() const { return metrics_; }
    // All text of the listing, one row per line (for tests and copying).
    QString PlainText() const;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    ListingPicture picture_;
    ListingMetrics metrics_;
    QSize minimum_;
};

}  // namespace kiran::gui
