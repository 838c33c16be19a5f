// HTML output: one page, each file's section written as soon as the file is
// done (its finding count heads it); the listing is put in its HTML form as
// it is drawn and spooled until then (listing/html_report.h).
#include <iostream>

#include "cli/output_writer.h"
#include "listing/background_canvas.h"
#include "listing/html_report.h"

namespace kiran::cli {
namespace {

using listing::CodeCounts;
using listing::FileReport;
using listing::HtmlListingCanvas;
using listing::HtmlPageHead;
using listing::kHtmlPageTail;

// Counts the file's findings and their codes; the section shows no more of them.
class FindingCounts : public FindingSink {
  public:
    void Add(const FindingView& finding) override {
        if (finding.counted) ++errorCount_;
        codes_.Add(finding.code);
    }
    void Clear() override {
        errorCount_ = 0;
        codes_.Clear();
    }
    int ErrorCount() const { return errorCount_; }
    const CodeCounts& Codes() const { return codes_; }

  private:
    int errorCount_ = 0;
    CodeCounts codes_;
};

class HtmlFile : public FileWriter {
  public:
    HtmlFile(FileReport& report, const FileStreams& streams)
        : report_(report), streams_(streams), background_(listing_) {}
    // The rows are put in their HTML form on the canvas's thread, beside the
    // checks; the findings are only counted, which costs less here than a
    // hand-over would.
    ListingCanvas& Canvas() override { return background_; }
    FindingSink& Findings() override { return counts_; }
    void Drained() override { background_.Drain(); }
    bool FileFinished(bool checked) override {
        if (listing_.WriteSection(streams_.out, streams_.outFd, report_.path, report_.error,
                                  checked ? counts_.ErrorCount() : 0,
                                  checked ? counts_.Codes().Html() : "", checked)) {
            return true;
        }
        streams_.err << "kiran-cli: " << report_.path
                     << ": the report's temporary file could not be read back\n";
        return false;
    }
    int ErrorCount() const override { return counts_.ErrorCount(); }

  private:
    FileReport& report_;
    FileStreams streams_;
    // Declared before the thread that writes to them, so they outlive it.
    HtmlListingCanvas listing_;
    FindingCounts counts_;
    BackgroundCanvas background_;
};

class HtmlWriter : public OutputWriter {
  public:
    void RunStarted(std::ostream& out) override { out << HtmlPageHead(); }
    std::unique_ptr<FileWriter> FileStarted(FileReport& report,
                                            const FileStreams& streams) override {
        return std::make_unique<HtmlFile>(report, streams);
    }
    void RunFinished(std::ostream& out) override { out << kHtmlPageTail; }
};

}  // namespace

std::unique_ptr<OutputWriter> MakeHtmlWriter() { return std::make_unique<HtmlWriter>(); }

}  // namespace kiran::cli
