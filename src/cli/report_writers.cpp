// CSV and HTML output: each file's findings and listing are kept and one
// report is written after the last file.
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
    KeptFile(listing::FileReport& report, bool picture)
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
        if (checked && picture_) listing::SplitAroundDiagram(svg_, report_);
        return true;
    }
    int ErrorCount() const override { return report_.errorCount; }

  private:
    listing::FileReport& report_;
    bool picture_;
    TextCanvas canvas_;
    SvgCanvas svg_;
    TeeCanvas both_;
    FindingStore store_;
};

using Render = std::string (*)(const std::vector<listing::FileReport>&, const listing::RuleTexts&);

class ReportWriter : public OutputWriter {
  public:
    ReportWriter(Render render, listing::RuleTexts texts, bool picture, bool textLines)
        : render_(render), texts_(std::move(texts)), picture_(picture), textLines_(textLines) {}
    std::unique_ptr<FileWriter> FileStarted(listing::FileReport& report,
                                            const FileStreams& /*streams*/) override {
        return std::make_unique<KeptFile>(report, picture_);
    }
    void FileDelivered(listing::FileReport report) override {
        reports_.push_back(std::move(report));
    }
    void RunFinished(std::ostream& out) override { out << render_(reports_, texts_); }
    bool WantsTextLines() const override { return textLines_; }

  private:
    Render render_;
    listing::RuleTexts texts_;
    bool picture_;
    bool textLines_;
    std::vector<listing::FileReport> reports_;
};

}  // namespace

std::unique_ptr<OutputWriter> MakeCsvWriter() {
    return std::make_unique<ReportWriter>(
        [](const std::vector<listing::FileReport>& reports, const listing::RuleTexts&) {
            return listing::RenderCsv(reports);
        },
        listing::RuleTexts{}, false, false);
}

std::unique_ptr<OutputWriter> MakeHtmlWriter() {
    return std::make_unique<ReportWriter>(
        [](const std::vector<listing::FileReport>& reports, const listing::RuleTexts&) {
            return listing::RenderHtml(reports);
        },
        listing::RuleTexts{}, true, false);
}

}  // namespace kiran::cli
