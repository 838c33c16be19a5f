// SARIF output: each result is put in its final form as its finding comes
// and spooled (listing/sarif_report.h); the document is written after the
// last file, when its rules and artifacts are known.
#include <iostream>
#include <memory>
#include <optional>

#include "cli/output_writer.h"
#include "listing/background_canvas.h"

namespace kiran::cli {
namespace {

using listing::FileReport;
using listing::RuleTexts;
using listing::SarifReportStream;

// SARIF has no listing: its drawing goes nowhere.
class NoCanvas : public ListingCanvas {
  public:
    void Clear() override {}
    void DrawText(std::int32_t, std::int32_t, std::string_view, Rgb) override {}
    void DrawLine(std::int32_t, std::int32_t, std::int32_t, std::int32_t, Rgb, LineStyle) override {
    }
};

// Counts the findings on their way to another sink.
class CountingSink : public FindingSink {
  public:
    explicit CountingSink(FindingSink& next) : next_(next) {}
    void Add(const FindingView& finding) override {
        if (finding.counted) ++errorCount_;
        next_.Add(finding);
    }
    void Clear() override {
        errorCount_ = 0;
        next_.Clear();
    }
    int ErrorCount() const { return errorCount_; }

  private:
    FindingSink& next_;
    int errorCount_ = 0;
};

// A file's findings go to the run's report as they come, formatted on the
// canvas's thread beside the checks.
class StreamedFile : public FileWriter {
  public:
    StreamedFile(listing::SarifReportStream& stream, listing::FileReport& report)
        : counting_(stream), background_(nothing_) {
        stream.BeginFile(report.path, &report.firstLayoutLines);
    }
    // Only the findings cross to the canvas's thread: the drawing goes nowhere.
    ListingCanvas& Canvas() override { return nothing_; }
    FindingSink& Findings() override { return background_.FindingsTo(counting_); }
    void Drained() override { background_.Drain(); }
    bool FileFinished(bool /*checked*/) override { return true; }
    int ErrorCount() const override { return counting_.ErrorCount(); }

  private:
    CountingSink counting_;
    NoCanvas nothing_;
    BackgroundCanvas background_;
};

// A file checked beside others keeps its findings until its turn.
class KeptFile : public FileWriter {
  public:
    explicit KeptFile(listing::FileReport& report) : report_(report) {}
    ListingCanvas& Canvas() override { return nothing_; }
    FindingSink& Findings() override { return store_; }
    void Drained() override {
        report_.findings = store_.All();
        for (const Finding& finding : report_.findings) {
            if (finding.counted) ++report_.errorCount;
        }
    }
    bool FileFinished(bool /*checked*/) override { return true; }
    int ErrorCount() const override { return report_.errorCount; }

  private:
    listing::FileReport& report_;
    NoCanvas nothing_;
    FindingStore store_;
};

class SarifWriter : public OutputWriter {
  public:
    SarifWriter(listing::RuleTexts texts, bool sideBySide, int outFd)
        : texts_(std::move(texts)), stream_(texts_), sideBySide_(sideBySide), outFd_(outFd) {}
    std::unique_ptr<FileWriter> FileStarted(listing::FileReport& report,
                                            const FileStreams& /*streams*/) override {
        if (sideBySide_) return std::make_unique<KeptFile>(report);
        return std::make_unique<StreamedFile>(stream_, report);
    }
    void FileDelivered(listing::FileReport report) override {
        if (sideBySide_) {
            stream_.BeginFile(report.path, &report.firstLayoutLines);
            for (const Finding& finding : report.findings) {
                stream_.Add({finding.task, finding.code, finding.position, finding.kind,
                             finding.message, finding.counted});
            }
        }
        if (!report.error.empty()) stream_.FileError(report.path, report.error);
    }
    void RunFinished(std::ostream& out) override {
        if (!stream_.WriteTo(out, outFd_)) {
            std::cerr << "kiran-cli: the report's temporary file could not be read back\n";
            // The document is cut short: the output's failure gives the exit status.
            out.setstate(std::ios::failbit);
        }
    }
    bool WantsTextLines() const override { return true; }

  private:
    listing::RuleTexts texts_;
    listing::SarifReportStream stream_;
    bool sideBySide_;
    int outFd_;
};

}  // namespace

std::unique_ptr<OutputWriter> MakeSarifWriter(listing::RuleTexts texts, bool sideBySide,
                                              int outFd) {
    return std::make_unique<SarifWriter>(std::move(texts), sideBySide, outFd);
}

}  // namespace kiran::cli
