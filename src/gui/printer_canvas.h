// A print job on a real printer (or a PDF file) through Qt's print support.
// Pages are kept until the job ends, so a cancelled job leaves no paper behind.
#pragma once

#include <QPrinter>
#include <QString>
#include <functional>
#include <vector>

#include "gui/listing_painter.h"
#include "listing/listing_canvas.h"

namespace kiran::gui {

// The old printer object's margins: 600 twips on every side of the printable area.
inline constexpr std::int32_t kPrintMargin = 600;

class PrinterJobCanvas : public PrinterCanvas {
  public:
    explicit PrinterJobCanvas(QPrinter& printer);

    void Clear() override {}
    void DrawText(std::int32_t x, std::int32_t y, std::string_view sjisText, Rgb color) override;
    void DrawLine(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, Rgb color,
                  LineStyle style) override;
    std::int32_t PageHeight() const override;
    // Sends the kept pages to the printer; an empty job prints nothing.
    void EndJob() override;
    void CancelJob() override;

    int PageCount() const { return static_cast<int>(pages_.size()); }
    // The file name in the header line of the pages written from now on.
    void SetDocumentName(std::function<QString()> name) { documentName_ = std::move(name); }
    // Told after every job that had something to print: its pages and whether it failed.
    void SetJobEnded(std::function<void(int pages, bool failed)> ended) {
        jobEnded_ = std::move(ended);
    }
    // The header line of page `index` (0-based) of `count`: file name, date, 頁 x / y.
    QString HeaderOf(std::size_t index, std::size_t count) const;
    // Number of jobs that reached the printer, and whether the last one failed.
    int PrintedJobs() const { return printedJobs_; }
    bool LastJobFailed() const { return lastJobFailed_; }

  private:
    bool Empty() const;
    // The page that holds position y of the job, added when needed.
    ListingPicture& PageAt(std::int32_t y);
    void PaintHeader(QPainter& painter, const ListingMetrics& metrics, std::size_t index) const;
    QPrinter& printer_;
    std::vector<ListingPicture> pages_;
    std::vector<QString> names_;  // file name of each page, taken when it was written on
    std::function<QString()> documentName_;
    std::function<void(int, bool)> jobEnded_;
    int printedJobs_ = 0;
    bool lastJobFailed_ = false;
};

}  // namespace kiran::gui
