// JSON output: each file's object is written when the file is done, its rows
// and findings spooled until its error count is known.
#include <optional>

#include "cli/output_writer.h"
#include "listing/background_canvas.h"
#include "listing/text_canvas.h"

namespace kiran::cli {
namespace {

// The listing's rows on their way to the spool: an erased listing's rows are
// void in the order the drawing calls come.
class SpooledRows : public ListingCanvas {
  public:
    explicit SpooledRows(listing::JsonFileSpool& spool) : spool_(spool) {
        canvas_.StreamRows(false, [this](std::string_view row) { spool_.AddListingRow(row); });
    }
    void Clear() override {
        canvas_.Clear();
        spool_.ClearListingRows();
    }
    void DrawText(std::int32_t x, std::int32_t y, std::string_view sjisText, Rgb color) override {
        canvas_.DrawText(x, y, sjisText, color);
    }
    void DrawLine(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, Rgb color,
                  LineStyle style) override {
        canvas_.DrawLine(x1, y1, x2, y2, color, style);
    }
    void RowsFinal(std::int32_t y) override { canvas_.RowsFinal(y); }

  private:
    listing::JsonFileSpool& spool_;
    TextCanvas canvas_;
};

// The findings go to the spool where they are written: an erased listing's
// findings are void at once.
class SpooledFindings : public FindingSink {
  public:
    explicit SpooledFindings(listing::JsonFileSpool& spool) : spool_(spool) {}
    void Add(const FindingView& finding) override { spool_.Add(finding); }
    void Clear() override { spool_.ClearFindings(); }

  private:
    listing::JsonFileSpool& spool_;
};

class JsonFile : public FileWriter {
  public:
    JsonFile(listing::FileReport& report, const FileStreams& streams)
        : report_(report),
          streams_(streams),
          json_(streams.out, streams.outFd),
          rows_(spool_),
          findings_(spool_),
          background_(rows_) {}
    // The rows are rendered on the canvas's thread, beside the checks.
    ListingCanvas& Canvas() override { return background_; }
    FindingSink& Findings() override { return findings_; }
    void Drained() override { background_.Drain(); }
    bool FileFinished(bool checked) override {
        if (!checked) {
            json_.Write(report_);
            return true;
        }
        spool_.WriteTo(json_, report_);
        if (spool_.Ok()) return true;
        streams_.err << "kiran-cli: " << report_.path
                     << ": the report's temporary file could not be written\n";
        return false;
    }
    int ErrorCount() const override { return spool_.ErrorCount(); }

  private:
    listing::FileReport& report_;
    FileStreams streams_;
    // The file's object alone: the run's stream puts the separators between objects.
    listing::JsonReportStream json_;
    // Declared before the thread that writes to them, so they outlive it.
    listing::JsonFileSpool spool_;
    SpooledRows rows_;
    SpooledFindings findings_;
    BackgroundCanvas background_;
};

class JsonWriter : public OutputWriter {
  public:
    void RunStarted(std::ostream& out) override {
        json_.emplace(out);
        json_->Begin();
    }
    std::unique_ptr<FileWriter> FileStarted(listing::FileReport& report,
                                            const FileStreams& streams) override {
        return std::make_unique<JsonFile>(report, streams);
    }
    void BeforeFileOutput(std::ostream& /*out*/) override { json_->ContinueWithObject(); }
    void RunFinished(std::ostream& /*out*/) override { json_->End(); }

  private:
    std::optional<listing::JsonReportStream> json_;
};

}  // namespace

std::unique_ptr<OutputWriter> MakeJsonWriter() { return std::make_unique<JsonWriter>(); }

}  // namespace kiran::cli
