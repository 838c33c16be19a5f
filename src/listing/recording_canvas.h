// A canvas that keeps every drawing call, for tests and for targets that
// render the whole listing at the end (SVG).
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "listing/listing_canvas.h"

namespace kiran {

// Keeps non-empty text runs and lines as values in two separate lists, so call order survives
// within a kind but not between a text and a line. The printer below uses one such canvas per
// page: it turns the running y of a job into a page index and a y inside that page, then passes
// the call on.
class RecordingCanvas : public ListingCanvas {
  public:
    struct Text {
        std::int32_t x;
        std::int32_t y;
        std::string sjis;
        Rgb color;
    };
    struct Line {
        std::int32_t x1, y1, x2, y2;
        Rgb color;
        LineStyle style;
    };

    void Clear() override {
        texts.clear();
        lines.clear();
        // Not reset with the lists, so erased output still leaves a trace.
        ++clearCount;
    }
    void DrawText(std::int32_t x, std::int32_t y, std::string_view sjisText, Rgb color) override {
        if (sjisText.empty()) return;
        texts.push_back(Text{x, y, std::string(sjisText), color});
    }
    void DrawLine(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, Rgb color,
                  LineStyle style) override {
        lines.push_back(Line{x1, y1, x2, y2, color, style});
    }

    std::vector<Text> texts;
    std::vector<Line> lines;
    int clearCount = 0;
};

// A print job kept in memory: pages of recorded drawing calls.
class RecordingPrinter : public PrinterCanvas {
  public:
    explicit RecordingPrinter(std::int32_t pageHeight = 29 * kRowHeight) : pageHeight_(pageHeight) {
        pages.emplace_back();
    }
    void Clear() override {}
    void DrawText(std::int32_t x, std::int32_t y, std::string_view sjisText, Rgb color) override {
        Page(y).DrawText(x, y % pageHeight_, sjisText, color);
    }
    void DrawLine(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, Rgb color,
                  LineStyle style) override {
        // The upper end picks the page and both ends shift by that page's top. At 5800 units a
        // page, a line from 5900 to 6100 is kept on page 1 from 100 to 300.
        const std::int32_t top = std::min(y1, y2) / pageHeight_ * pageHeight_;
        Page(top).DrawLine(x1, y1 - top, x2, y2 - top, color, style);
    }
    std::int32_t PageHeight() const override { return pageHeight_; }
    void EndJob() override { ++endedJobs; }
    void CancelJob() override {
        pages.clear();
        // Leaves one blank page, the same state as after construction.
        pages.emplace_back();
        ++cancelledJobs;
    }

    std::vector<RecordingCanvas> pages;
    int endedJobs = 0;
    int cancelledJobs = 0;

  private:
    RecordingCanvas& Page(std::int32_t y) {
        // A negative y falls on page 0; pages skipped on the way down are added empty.
        const std::size_t index = static_cast<std::size_t>(std::max(0, y) / pageHeight_);
        while (pages.size() <= index) pages.emplace_back();
        return pages[index];
    }
    std::int32_t pageHeight_;
};

}  // namespace kiran
