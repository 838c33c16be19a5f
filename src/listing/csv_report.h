// The CSV form of a check run, for spreadsheets: one row per finding.
#pragma once

#include <string>

#include "common/unicode.h"
#include "listing/finding_store.h"

namespace kiran::listing {

// UTF-8 with a byte-order mark (spreadsheets need it to read Japanese), CR LF
// rows, the header file,task,code,page,line,kind,message,counted, then each
// file's rows: a file that could not be checked gets one row of task "error"
// with the reason as its message, before its findings.
std::string CsvHead();
std::string CsvErrorRow(const std::string& path, const std::string& error);
// Puts findings in their rows, with a decoder of its own.
class CsvRowWriter {
  public:
    // Appends the row of one finding of the file at `path`.
    void AppendFindingRow(const std::string& path, const FindingView& finding, std::string& out);

  private:
    SjisDecoder decoder_;
    std::string scratch_;
};

}  // namespace kiran::listing
