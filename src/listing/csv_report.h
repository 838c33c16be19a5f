// The CSV form of a check run, for spreadsheets: one row per finding.
#pragma once

#include <string>
#include <vector>

#include "listing/json_report.h"

namespace kiran::listing {

// UTF-8 with a byte-order mark (spreadsheets need it to read Japanese), CR LF
// rows, the header file,task,page,line,kind,message,counted. A file that could
// not be checked gets one row of task "error" with the reason as its message.
std::string RenderCsv(const std::vector<FileReport>& reports);

}  // namespace kiran::listing
