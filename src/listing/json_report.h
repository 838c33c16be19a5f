// The JSON form of a check run: one object per file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "listing/listing.h"

namespace kiran::cli {

struct FileReport {
    std::string path;  // as given on the command line
    std::vector<Finding> findings;
    int errorCount = 0;
    std::string listingText;     // UTF-8, LF-ended rows
    std::string error;           // I/O problem, empty when the file was checked
    bool layoutCurrent = false;  // checked under the rules of today's filing layout
    // Read by the SARIF, CSV and HTML writers:
    std::vector<std::int32_t> firstLayoutLines;  // of each working-text line (source_lines.h)
    std::string coloredListing;       // the listing (above its diagram) with ANSI colours
    std::string diagramSvg;           // the claims diagram as SVG, empty when none
    std::string coloredAfterDiagram;  // the listing below the diagram
};

std::string RenderJson(const std::vector<FileReport>& reports);

}  // namespace kiran::cli
