// CSV output: each file's findings are kept and one report is written after
// the last file.
#include <vector>

#include "cli/output_writer.h"
#include "listing/csv_report.h"
#include "listing/text_canvas.h"

namespace kiran::cli {
namespace {

// Keeps the file's findings and listing in its report.
class KeptFile : public FileWriter {
  public:
    explicit KeptFile(listing::FileReport& report) : report_(report) {}
    ListingCanvas& Canvas() override { return canvas_; }
    FindingSink& Findings() override { return store_; }
    void Drained() override {
        report_.findings = store_.All();
        for (const Finding& finding : report_.findings) {
            if (finding.counted) ++report_.errorCount;
        }
        report_.listingText = canvas_.Render(false);
    }
    bool FileFinished(bool /*checked*/) override { return true; }
    int ErrorCount() const override { return report_.errorCount; }

  private:
    listing::FileReport& report_;
    TextCanvas canvas_;
    FindingStore store_;
};

class CsvWriter : public OutputWriter {
  public:
    std::unique_ptr<FileWriter> FileStarted(listing::FileReport& report,
                                            const FileStreams& /*streams*/) override {
        return std::make_unique<KeptFile>(report);
    }
    void FileDelivered(listing::FileReport report) override {
        reports_.push_back(std::move(report));
    }
    void RunFinished(std::ostream& out) override { out << listing::RenderCsv(reports_); }

  private:
    std::vector<listing::FileReport> reports_;
};

}  // namespace

std::unique_ptr<OutputWriter> MakeCsvWriter() { return std::make_unique<CsvWriter>(); }

}  // namespace kiran::cli
