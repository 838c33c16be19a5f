// JSON output: each file's object is written when the file is done, its rows
// and findings spooled until its error count is known.
#include <optional>

#include "cli/output_writer.h"
#include "listing/background_canvas.h"
#include "listing/text_canvas.h"

namespace kiran::cli {
namespace {

class JsonFile : public FileWriter {
  public:
    JsonFile(listing::FileReport& report, const FileStreams& streams)
        : report_(report),
          streams_(streams),
          json_(streams.out, streams.outFd),
          background_(canvas_) {
        // Rows and findings reach the spool together, on the canvas's thread,
        // in the order they were made.
        canvas_.StreamRows(false, [this](std::string_view row) { spool_.AddListingRow(row); });
    }
    ListingCanvas& Canvas() override { return background_; }
    FindingSink& Findings() override { return background_.FindingsTo(spool_); }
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
    TextCanvas canvas_;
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
