// Sends every drawing call to two canvases, so one listing can be shown in
// a terminal and kept as a picture at the same time.
#pragma once

#include "listing/listing_canvas.h"

namespace kiran {

class TeeCanvas : public ListingCanvas {
  public:
    TeeCanvas(ListingCanvas& first, ListingCanvas& second) : first_(first), second_(second) {}
    void Clear() override {
        first_.Clear();
        second_.Clear();
    }
    void DrawText(std::int32_t x, std::int32_t y, std::string_view sjisText, Rgb color) override {
        first_.DrawText(x, y, sjisText, color);
        second_.DrawText(x, y, sjisText, color);
    }
    void DrawLine(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, Rgb color,
                  LineStyle style) override {
        first_.DrawLine(x1, y1, x2, y2, color, style);
        second_.DrawLine(x1, y1, x2, y2, color, style);
    }
    void Refresh() override {
        first_.Refresh();
        second_.Refresh();
    }
    void RowsFinal(std::int32_t y) override {
        first_.RowsFinal(y);
        second_.RowsFinal(y);
    }

  private:
    ListingCanvas& first_;
    ListingCanvas& second_;
};

}  // namespace kiran
