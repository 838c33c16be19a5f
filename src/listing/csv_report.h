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

// Its parts, for a report written file by file: the byte-order mark and
// header, a file's error row, and the row of one finding of the file at `path`.
std::string CsvHead();
std::string CsvErrorRow(const std::string& path, const std::string& error);
void AppendCsvFindingRow(const std::string& path, const FindingView& finding, std::string& out);

}  // namespace kiran::listing
