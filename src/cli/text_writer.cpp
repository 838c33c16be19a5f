// Text output: rows rendered and written on a thread of their own as soon as
// they are final; no file's rows or findings are kept.
#include <optional>

#include "cli/output_writer.h"
#include "listing/background_canvas.h"
#include "listing/text_canvas.h"

namespace kiran::cli {
namespace {

// Counts the findings of a text run, which keeps none of them.
class FindingCounter : public FindingSink {
  public:
    void Add(const FindingView& finding) override {
        if (finding.counted) ++errorCount_;
    }
    void Clear() override { errorCount_ = 0; }
    int ErrorCount() const { return errorCount_; }

  private:
    int errorCount_ = 0;
};

// Collects rows and writes them in blocks: a write per row would cost more
// than the row.
class RowBlocks {
  public:
    explicit RowBlocks(std::ostream& out) : out_(out) {}
    ~RowBlocks() { Flush(); }
    RowBlocks(const RowBlocks&) = delete;
    RowBlocks& operator=(const RowBlocks&) = delete;
    void Add(std::string_view row) {
        block_ += row;
        if (block_.size() >= kBlockBytes) Flush();
    }
    void Flush() {
        out_.write(block_.data(), static_cast<std::streamsize>(block_.size()));
        block_.clear();
    }

  private:
    static constexpr std::size_t kBlockBytes = std::size_t{64} * 1024;
    std::ostream& out_;
    std::string block_;
};

class TextFile : public FileWriter {
  public:
    TextFile(bool color, std::ostream& out) : blocks_(out), background_(canvas_) {
        canvas_.StreamRows(color, [this](std::string_view row) { blocks_.Add(row); });
    }
    ListingCanvas& Canvas() override { return background_; }
    FindingSink& Findings() override { return counter_; }
    void Drained() override {
        background_.Drain();
        canvas_.FinishStream();
        blocks_.Flush();
    }
    bool FileFinished(bool /*checked*/) override {
        blocks_.Flush();
        return true;
    }
    int ErrorCount() const override { return counter_.ErrorCount(); }

  private:
    // Declared before the thread that writes to them, so they outlive it.
    TextCanvas canvas_;
    RowBlocks blocks_;
    FindingCounter counter_;
    BackgroundCanvas background_;
};

class TextWriter : public OutputWriter {
  public:
    explicit TextWriter(bool color) : color_(color) {}
    std::unique_ptr<FileWriter> FileStarted(listing::FileReport& /*report*/,
                                            const FileStreams& streams) override {
        return std::make_unique<TextFile>(color_, streams.out);
    }

  private:
    bool color_;
};

}  // namespace

std::unique_ptr<OutputWriter> MakeTextWriter(bool color) {
    return std::make_unique<TextWriter>(color);
}

}  // namespace kiran::cli
