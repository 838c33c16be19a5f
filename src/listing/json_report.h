// The JSON form of a check run: one object per file.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "common/unicode.h"
#include "listing/finding_store.h"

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

// A JSON string literal; bytes that are not UTF-8 become U+FFFD.
std::string JsonString(std::string_view utf8);

// The JSON report, one object per file written as each file is done, so a
// run keeps no file's findings or listing once they are written.
class JsonReportStream {
  public:
    explicit JsonReportStream(std::ostream& out) : out_(out) {}
    void Begin();
    // A file that has no findings or listing of its own (not checked).
    void Write(const FileReport& report);
    void End();

  private:
    friend class JsonFileSpool;
    void WriteObject(const FileReport& report, std::FILE* findings, std::FILE* listing);

    std::ostream& out_;
    bool first_ = true;
};

// Collects one file's findings and listing rows, already in their JSON form,
// in temporary files: the error count that precedes them in the object is
// only known when the file is done.
class JsonFileSpool : public FindingSink {
  public:
    JsonFileSpool();
    void Add(const FindingView& finding) override;
    void Clear() override;
    // One rendered listing row, LF-ended.
    void AddListingRow(std::string_view utf8Row);
    // The counted findings.
    int ErrorCount() const { return errorCount_; }
    // The temporary files exist and took every write so far.
    bool Ok() const;
    // Writes the file's object with `report`'s path, error and layout; check
    // Ok() afterwards, a failed temporary file leaves the object incomplete.
    void WriteTo(JsonReportStream& stream, const FileReport& report);

  private:
    struct FileCloser {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };
    std::unique_ptr<std::FILE, FileCloser> findings_;
    std::unique_ptr<std::FILE, FileCloser> listing_;
    std::size_t findingCount_ = 0;
    int errorCount_ = 0;
    bool failed_ = false;
    std::string buffer_;
    std::string text_;
    SjisDecoder decoder_;
};

}  // namespace kiran::cli
