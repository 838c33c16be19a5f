/*
 * Records the text and lines of a print job as one picture per page and paints them only when the
 * job ends. Drawing calls give y as a running position over the whole job, in twips; PageAt turns
 * it into a page, adding pages as needed. EndJob paints the pages with their headers, empties the
 * canvas through CancelJob and then reports, so the canvas can take another job.
 */
#include "gui/printer_canvas.h"

#include <QDate>
#include <QPainter>
#include <algorithm>

#include "gui/gui_font.h"

namespace kiran::gui {

PrinterJobCanvas::PrinterJobCanvas(QPrinter& printer) : printer_(printer) { CancelJob(); }

void PrinterJobCanvas::DrawText(std::int32_t x, std::int32_t y, std::string_view sjisText,
                                Rgb color) {
    const std::int32_t height = std::max<std::int32_t>(PageHeight(), 200);
    PageAt(y).AddText(x, y % height, sjisText, color);
}

void PrinterJobCanvas::DrawLine(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                                Rgb color, LineStyle style) {
    // The upper end picks the page and both ends shift by the same amount, so a line is not split:
    // with a height of 15000, y 14900 to 15200 stays on page 0. The floor of 200 keeps the divisor
    // positive.
    const std::int32_t height = std::max<std::int32_t>(PageHeight(), 200);
    const std::int32_t top = std::min(y1, y2) / height * height;
    PageAt(top).AddLine(x1, y1 - top, x2, y2 - top, color, style);
}

// The reference is good only until the next call, since adding pages can move the vector's
// elements.
ListingPicture& PrinterJobCanvas::PageAt(std::int32_t y) {
    const std::int32_t height = std::max<std::int32_t>(PageHeight(), 200);
    const auto index = static_cast<std::size_t>(std::max<std::int32_t>(y, 0) / height);
    while (pages_.size() <= index) pages_.emplace_back();
    names_.resize(pages_.size());
    // A print-only run goes through several files in one job.
    if (names_[index].isNull() && documentName_) names_[index] = documentName_();
    return pages_[index];
}

std::int32_t PrinterJobCanvas::PageHeight() const {
    const QRectF area = printer_.pageRect(QPrinter::Inch);
    // 1440 twips make an inch: an 11 inch area gives 15840 - 1200 = 14640.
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
        if (jobEnded_) jobEnded_(0, false);
        return;
    }
    QPainter painter;
    lastJobFailed_ = !painter.begin(&printer_);
    if (!lastJobFailed_) {
        const double dpi = printer_.resolution();
        const ListingMetrics metrics = TwipMetrics(ListingFont(), &printer_, dpi);
        const double margin = dpi * kPrintMargin / 1440.0;
        for (std::size_t i = 0; i < pages_.size(); ++i) {
            // begin() has already opened the first page.
            if (i > 0) printer_.newPage();
            PaintHeader(painter, metrics, i);
            painter.save();
            painter.translate(margin, margin);
            PaintListing(painter, pages_[i], metrics);
            painter.restore();
        }
        painter.end();
        ++printedJobs_;
    }
    // Counted before CancelJob, which resets the list to one blank page.
    const int pages = PageCount();
    CancelJob();
    if (jobEnded_) jobEnded_(pages, lastJobFailed_);
}

QString PrinterJobCanvas::HeaderOf(std::size_t index, std::size_t count) const {
    const QString name = index < names_.size() ? names_[index] : QString();
    return name + QStringLiteral("    ") +
           QDate::currentDate().toString(QStringLiteral("yyyy/MM/dd")) +
           QStringLiteral("    頁 %1 / %2").arg(index + 1).arg(count);
}

void PrinterJobCanvas::PaintHeader(QPainter& painter, const ListingMetrics& metrics,
                                   std::size_t index) const {
    // In the top margin, one row above the listing's first row.
    const double margin = metrics.X(kPrintMargin);
    painter.save();
    painter.setFont(metrics.font);
    painter.setPen(Qt::black);
    // drawText takes the baseline. With margin 250, row 50 and ascent 40 it is 190: the header row
    // spans 150 to 200, leaving one blank row.
    painter.drawText(QPointF(margin, margin - 2 * metrics.rowPx + metrics.ascentPx),
                     HeaderOf(index, pages_.size()));
    painter.restore();
}

void PrinterJobCanvas::CancelJob() {
    pages_.clear();
    pages_.emplace_back();
    names_.assign(1, QString());
}

}  // namespace kiran::gui
