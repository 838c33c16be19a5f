// The output of `kiran-cli check`, one writer per format (text, JSON, SARIF,
// CSV, HTML). The command asks its writer for each file's listing target and
// finding sink, tells it when the driver finished the file and when the file
// is done, and hands it each file's report in the order the files were given.
#pragma once

#include <memory>
#include <ostream>
#include <string>

#include "listing/finding_store.h"
#include "listing/json_report.h"
#include "listing/listing_canvas.h"
#include "listing/sarif_report.h"

namespace kiran::cli {

// Where one file's output goes: the run's standard output and error, or the
// file's share of them when files are checked side by side.
struct FileStreams {
    std::ostream& out;
    std::ostream& err;
    int outFd = -1;  // the descriptor `out` writes to, or -1
};

// One file's side of a writer; made for each file on the thread that checks it.
class FileWriter {
  public:
    virtual ~FileWriter() = default;
    // What the listing draws on and where its findings go, each as it is written.
    virtual ListingCanvas& Canvas() = 0;
    virtual FindingSink& Findings() = 0;
    // The driver finished the file: every drawing call must reach its target now.
    virtual void Drained() = 0;
    // The file is done (`checked`: the driver finished it; its report's path,
    // error and layout are set): its part of the output is written. False on
    // an I/O error, reported on the file's standard error.
    virtual bool FileFinished(bool checked) = 0;
    // Counted findings of the file, once it was checked.
    virtual int ErrorCount() const = 0;
};

class OutputWriter {
  public:
    virtual ~OutputWriter() = default;
    // Before the first file, on the run's output.
    virtual void RunStarted(std::ostream& /*out*/) {}
    // A file's writer, filling `report` (which outlives it) as the format needs.
    virtual std::unique_ptr<FileWriter> FileStarted(listing::FileReport& report,
                                                    const FileStreams& streams) = 0;
    // Just before a file's output reaches the run's output.
    virtual void BeforeFileOutput(std::ostream& /*out*/) {}
    // Each file's report after its output, in the order the files were given.
    virtual void FileDelivered(listing::FileReport /*report*/) {}
    // After the last file, on the run's output.
    virtual void RunFinished(std::ostream& /*out*/) {}
    // The report needs the layout lines of the working text's lines
    // (listing::FileReport::firstLayoutLines).
    virtual bool WantsTextLines() const { return false; }
};

// The listing as text rows (ANSI colours with `color`), written as they are final.
std::unique_ptr<OutputWriter> MakeTextWriter(bool color);
// One JSON object per file, written as each file is done.
std::unique_ptr<OutputWriter> MakeJsonWriter();
// The SARIF report, its results spooled as the findings come and written
// after the last file (to `outFd`, the run output's descriptor, inside the
// kernel). Files checked `sideBySide` keep their findings until their turn.
std::unique_ptr<OutputWriter> MakeSarifWriter(listing::RuleTexts texts, bool sideBySide, int outFd);
// The CSV report, each file's rows written as soon as the file is done.
std::unique_ptr<OutputWriter> MakeCsvWriter();
// One HTML page, each file's section written as soon as the file is done.
std::unique_ptr<OutputWriter> MakeHtmlWriter();

}  // namespace kiran::cli
