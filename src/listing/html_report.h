// The HTML form of a check run: one self-contained page for all files, the
// listing in its colours and the claims diagram as inline SVG.
#pragma once

#include <string>
#include <vector>

#include "listing/json_report.h"
#include "listing/recording_canvas.h"

namespace kiran::cli {

// Renders FileReport::coloredListing (ANSI colours) and diagramSvg; needs no
// network access (no scripts, fonts or style sheets from elsewhere).
std::string RenderHtml(const std::vector<FileReport>& reports);

// The part of a drawn listing that holds lines (the claims diagram), as an SVG
// element to put inline; empty when the listing has no lines.
std::string DiagramSvg(const RecordingCanvas& picture);

}  // namespace kiran::cli
