#include "gui/printer_canvas.h"

#include <QPainter>
#include <algorithm>

#include "gui/gui_font.h"

namespace kiran::gui {

PrinterJobCanvas::PrinterJobCanvas(QPrinter& printer) : printer_(printer) { pages_.emplace_back(); }

void PrinterJobCanvas::DrawText(std::int32_t x, std::int32_t y, std::string_view sjisText,
                                Rgb color) {
    const std::int32_t height = std::max<std::int32_t>(PageHeight(), 200);
    PageAt(y).AddText(x, y % height, sjisText, color);
}

void PrinterJobCanvas::DrawLine(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                                Rgb color, LineStyle style) {
    const std::int32_t height = std::max<std::int32_t>(PageHeight(), 200);
    const std::int32_t top = std::min(y1, y2) / height * height;
    PageAt(top).AddLine(x1, y1 - top, x2, y2 - top, color, style);
}

ListingPicture& PrinterJobCanvas::PageAt(std::int32_t y) {
    const std::int32_t height = std::max<std::int32_t>(PageHeight(), 200);
    const auto index = static_cast<std::size_t>(std::max<std::int32_t>(y, 0) / height);
    while (pages_.size() <= index) pages_.emplace_back();
    return pages_[index];
}

std::int32_t PrinterJobCanvas::PageHeight() const {
    const QRectF area = printer_.pageRect(QPrinter::Inch);
    return static_cast<std::int32_t>(area.height() * 1440.0) - 2 * kPrintMargin;
}

bool PrinterJobCanvas::Empty() const {
    for (const ListingPicture& page : pages_) {
        if (!page.texts.empty() || !page.lines.empty()) return false;
    }
    return true;
}

void PrinterJobCanvas::EndJob() {
    if (Empty()) {
        CancelJob();
        return;
    }
    QPainter painter;
    lastJobFailed_ = !painter.begin(&printer_);
    if (!lastJobFailed_) {
        const double dpi = printer_.resolution();
        const ListingMetrics metrics = TwipMetrics(ListingFont(), &printer_, dpi);
        const double margin = dpi * kPrintMargin / 1440.0;
        for (std::size_t i = 0; i < pages_.size(); ++i) {
            if (i > 0) printer_.newPage();
            painter.save();
            painter.translate(margin, margin);
            PaintListing(painter, pages_[i], metrics);
            painter.restore();
        }
        painter.end();
        ++printedJobs_;
    }
    CancelJob();
}

void PrinterJobCanvas::CancelJob() {
    pages_.clear();
    pages_.emplace_back();
}

}  // namespace kiran::gui
