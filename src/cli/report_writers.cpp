// CSV output: the head before the first file, then each file's rows as soon
// as the file is done (its error row, known only then, comes first). The rows
// are put in their CSV form on a thread of their own as the findings come and
// spooled, so memory stays flat.
#include "cli/output_writer.h"
#include "listing/chunk_hand_off.h"
#include "listing/csv_report.h"
#include "listing/finding_records.h"
#include "listing/spill_buffer.h"

namespace kiran::cli {
namespace {

// The CSV report has no listing: its drawing goes nowhere.
class NoCanvas : public ListingCanvas {
  public:
    void Clear() override {}
    void DrawText(std::int32_t, std::int32_t, std::string_view, Rgb) override {}
    void DrawLine(std::int32_t, std::int32_t, std::int32_t, std::int32_t, Rgb, LineStyle) override {
    }
};

class CsvFile : public FileWriter, public FindingSink {
  public:
    static constexpr std::size_t kMemoryBytes = std::size_t{4} << 20;
    static constexpr std::size_t kChunkBytes = std::size_t{256} << 10;

    CsvFile(listing::FileReport& report, const FileStreams& streams)
        : report_(report),
          streams_(streams),
          rows_(kMemoryBytes),
          records_(kChunkBytes, [this](std::string_view chunk) { FormatRows(chunk); }) {}
    ListingCanvas& Canvas() override { return nothing_; }
    FindingSink& Findings() override { return *this; }
    // The file's findings are those written until the driver finished it.
    void Add(const FindingView& finding) override {
        if (drained_) return;
        if (finding.counted) ++errorCount_;
        recorder_.Record(finding, records_);
        records_.HandOverWhenFull();
    }
    void Clear() override {
        if (drained_) return;
        records_.Discard();
        recorder_.Forget();
        rows_.Clear();
        errorCount_ = 0;
    }
    void Drained() override {
        drained_ = true;
        records_.Finish();
    }
    bool FileFinished(bool /*checked*/) override {
        if (!report_.error.empty())
            streams_.out << listing::CsvErrorRow(report_.path, report_.error);
        // A file the driver did not finish lists no findings.
        if (!drained_) return true;
        if (rows_.CopyTo(streams_.out, streams_.outFd)) return true;
        streams_.err << "kiran-cli: " << report_.path
                     << ": the report's temporary file could not be read back\n";
        return false;
    }
    int ErrorCount() const override { return errorCount_; }

  private:
    void FormatRows(std::string_view chunk) {
        for (std::size_t at = 0; at < chunk.size();) {
            const FindingView finding = reader_.Read(chunk, at);
            rows_.Append(
                [&](std::string& out) { csvRows_.AppendFindingRow(report_.path, finding, out); });
        }
    }

    listing::FileReport& report_;
    FileStreams streams_;
    NoCanvas nothing_;
    int errorCount_ = 0;
    bool drained_ = false;
    listing::FindingRecorder recorder_;
    // The formatting thread's.
    listing::FindingReader reader_;
    listing::CsvRowWriter csvRows_;
    listing::SpillBuffer rows_;
    // Declared after what it writes to, so it ends first.
    listing::ChunkHandOff records_;
};

class CsvWriter : public OutputWriter {
  public:
    void RunStarted(std::ostream& out) override { out << listing::CsvHead(); }
    std::unique_ptr<FileWriter> FileStarted(listing::FileReport& report,
                                            const FileStreams& streams) override {
        return std::make_unique<CsvFile>(report, streams);
    }
};

}  // namespace

std::unique_ptr<OutputWriter> MakeCsvWriter() { return std::make_unique<CsvWriter>(); }

}  // namespace kiran::cli
