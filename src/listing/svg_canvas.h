// The listing as an SVG picture: every text run in its colour at its
// position, and every line, rendered once the listing is complete.
#pragma once

#include <string>

#include "listing/recording_canvas.h"

namespace kiran {

class SvgCanvas : public RecordingCanvas {
  public:
    // The whole picture as a UTF-8 SVG document (white background, a
    // Japanese-capable fixed-pitch font). Each text run is stretched to its
    // cells, one half-width cell per byte, so labels line up as on screen.
    std::string Render() const;
};

}  // namespace kiran
