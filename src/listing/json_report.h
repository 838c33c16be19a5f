// The JSON form of a check run: one object per file.
#pragma once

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
};

std::string RenderJson(const std::vector<FileReport>& reports);

}  // namespace kiran::cli
