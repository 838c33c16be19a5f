// The HTML form of a check run: one self-contained page for all files, the
// listing in its colours and the claims diagram as inline SVG.
#pragma once

#include <string>
#include <vector>

#include "listing/json_report.h"
#include "listing/recording_canvas.h"

namespace kiran::listing {

// Renders each report's coloredListing, diagramSvg and coloredAfterDiagram;
// needs no network access (no scripts, fonts or style sheets from elsewhere).
std::string RenderHtml(const std::vector<FileReport>& reports);

// Fills those three parts of `report` from the drawn listing: the rows above
// the claims diagram, the diagram (the rows that hold lines, with the claim
// numbers) as an SVG element to put inline, and the rows below it. Without a
// diagram the whole listing is the first part.
void SplitAroundDiagram(const RecordingCanvas& picture, FileReport& report);

}  // namespace kiran::listing
