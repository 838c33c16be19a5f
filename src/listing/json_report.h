// The JSON form of a check run: one object per file.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "common/unicode.h"
#include "listing/chunk_hand_off.h"
#include "listing/finding_json.h"
#include "listing/finding_records.h"
#include "listing/finding_store.h"
#include "listing/spill_buffer.h"

namespace kiran::listing {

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
    // `outFd`, when not -1, is the file descriptor that `out` writes to, for
    // copying spilled parts inside the kernel.
    explicit JsonReportStream(std::ostream& out, int outFd = -1) : out_(out), outFd_(outFd) {}
    void Begin();
    // A file that has no findings or listing of its own (not checked).
    void Write(const FileReport& report);
    // The next object is written by another stream (a file checked beside
    // others, copied in after the separator this puts here).
    void ContinueWithObject();
    void End();

  private:
    friend class JsonFileSpool;
    // False when a spilled part failed to read back.
    bool WriteObject(const FileReport& report, SpillBuffer* findings, SpillBuffer* listing);

    std::ostream& out_;
    int outFd_;
    bool first_ = true;
};

// Collects one file's findings and listing rows in their JSON form: the
// error count that precedes them in the object is only known when the file is
// done. They are recorded raw, which costs the check little, and put in their
// JSON form by another thread a chunk at a time. Each part (findings, rows)
// keeps up to `memoryBytes` in memory and as many on their way to a temporary
// file (spill_buffer.h).
//
// The findings and the rows are separate parts: each may come from a thread
// of its own (the findings from the checks, the rows from the canvas's thread),
// each part's calls from one thread at a time.
class JsonFileSpool : public FindingSink {
  public:
    static constexpr std::size_t kMemoryBytes = std::size_t{4} << 20;
    static constexpr std::size_t kChunkBytes = std::size_t{256} << 10;  // of raw records

    explicit JsonFileSpool(std::size_t memoryBytes = kMemoryBytes,
                           std::size_t chunkBytes = kChunkBytes);
    ~JsonFileSpool() override;
    JsonFileSpool(const JsonFileSpool&) = delete;
    JsonFileSpool& operator=(const JsonFileSpool&) = delete;

    void Add(const FindingView& finding) override;
    // The listing was erased: its findings and rows so far are void.
    void Clear() override;
    // The findings alone, or the rows alone, are void.
    void ClearFindings();
    void ClearListingRows();
    // One rendered listing row, LF-ended.
    void AddListingRow(std::string_view utf8Row);
    // The counted findings.
    int ErrorCount() const { return errorCount_; }
    // Every part took every write so far (and read back, after WriteTo).
    bool Ok();
    // Bytes that went to temporary files.
    std::uint64_t SpilledBytes();
    // Writes the file's object with `report`'s path, error and layout; check
    // Ok() afterwards, a failed temporary file leaves the object incomplete.
    void WriteTo(JsonReportStream& stream, const FileReport& report);

  private:
    void FormatFindings(std::string_view raw);
    void FormatRows(std::string_view raw);
    // Every record handed over is in its JSON form.
    void FinishFormatting();

    // The formatting side's; touched by the recording side only after FinishFormatting.
    SpillBuffer findings_;
    SpillBuffer listing_;
    std::size_t findingCount_ = 0;
    FindingReader findingReader_;
    FindingJsonWriter findingJson_;
    // The recording side's.
    int errorCount_ = 0;
    FindingRecorder findingRecorder_;
    bool failed_ = false;
    // Declared after what they write to, so they end first.
    ChunkHandOff rawFindings_;
    ChunkHandOff rawRows_;
};

}  // namespace kiran::listing
