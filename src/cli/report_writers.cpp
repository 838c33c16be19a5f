// SARIF, CSV and HTML output: each file's findings and listing are kept and
// one report is written after the last file.
#include <vector>

#include "cli/output_writer.h"
#include "listing/csv_report.h"
#include "listing/html_report.h"
#include "listing/recording_canvas.h"
#include "listing/svg_canvas.h"
#include "listing/tee_canvas.h"
#include "listing/text_canvas.h"

namespace kiran::cli {
namespace {

// Keeps the file's findings and listing in its report.
class KeptFile : public FileWriter {
  public:
    KeptFile(FileReport& report, bool picture)
        : report_(report), picture_(picture), both_(canvas_, svg_) {}
    ListingCanvas& Canvas() override {
        if (picture_) return both_;
        return canvas_;
    }
    FindingSink& Findings() override { return store_; }
    void Drained() override {
        report_.findings = store_.All();
        for (const Finding& finding : report_.findings) {
            if (finding.counted) ++report_.errorCount;
        }
        report_.listingText = canvas_.Render(false);
    }
    bool FileFinished(bool checked) override {
        if (checked && picture_) SplitAroundDiagram(svg_, report_);
        return true;
    }
    int ErrorCount() const override { return report_.errorCount; }

  private:
    FileReport& report_;
    bool picture_;
    TextCanvas canvas_;
    SvgCanvas svg_;
    TeeCanvas both_;
    FindingStore store_;
};

using Render = std::string (*)(const std::vector<FileReport>&, const RuleTexts&);

class ReportWriter : public OutputWriter {
  public:
    ReportWriter(Render render, RuleTexts texts, bool picture, bool textLines)
        : render_(render), texts_(std::move(texts)), picture_(picture), textLines_(textLines) {}
    std::unique_ptr<FileWriter> FileStarted(FileReport& report,
                                            const FileStreams& /*streams*/) override {
        return std::make_unique<KeptFile>(report, picture_);
    }
    void FileDelivered(FileReport report) override { reports_.push_back(std::move(report)); }
    void RunFinished(std::ostream& out) override { out << render_(reports_, texts_); }
    bool WantsTextLines() const override { return textLines_; }

  private:
    Render render_;
    RuleTexts texts_;
    bool picture_;
    bool textLines_;
    std::vector<FileReport> reports_;
};

}  // namespace

std::unique_ptr<OutputWriter> MakeSarifWriter(RuleTexts texts) {
    return std::make_unique<ReportWriter>(
        [](const std::vector<FileReport>& reports, const RuleTexts& rules) {
            return RenderSarif(reports, rules);
        },
        std::move(texts), false, true);
}

std::unique_ptr<OutputWriter> MakeCsvWriter() {
    return std::make_unique<ReportWriter>(
        [](const std::vector<FileReport>& reports, const RuleTexts&) { return RenderCsv(reports); },
        RuleTexts{}, false, false);
}

std::unique_ptr<OutputWriter> MakeHtmlWriter() {
    return std::make_unique<ReportWriter>([](const std::vector<FileReport>& reports,
                                             const RuleTexts&) { return RenderHtml(reports); },
                                          RuleTexts{}, true, false);
}

}  // namespace kiran::cli
