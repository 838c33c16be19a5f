#include "cli/check_command.h"

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <iostream>
#include <optional>

#include <fstream>

#include "checks/result_session.h"
#include "cli/interrupt_cleanup.h"
#include "common/paths.h"
#include "common/unicode.h"
#include "document/input_conversion.h"
#include "document/source_lines.h"
#include "document/temporary_files.h"
#include "listing/background_canvas.h"
#include "listing/csv_report.h"
#include "listing/html_report.h"
#include "listing/json_report.h"
#include "listing/listing.h"
#include "listing/sarif_report.h"
#include "listing/svg_canvas.h"
#include "listing/tee_canvas.h"
#include "listing/text_canvas.h"
#include "session/session_setup.h"
#include "session/settings_file.h"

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

// Collects rows for standard output and writes them in blocks: a write per
// row would cost more than the row.
class RowBlocks {
  public:
    ~RowBlocks() { Flush(); }
    void Add(std::string_view row) {
        block_ += row;
        if (block_.size() >= kBlockBytes) Flush();
    }
    void Flush() {
        std::cout.write(block_.data(), static_cast<std::streamsize>(block_.size()));
        block_.clear();
    }

  private:
    static constexpr std::size_t kBlockBytes = std::size_t{64} * 1024;
    std::string block_;
};

// Hands on the rows still kept when the driver finishes a file; for the
// reports written after the last file, keeps the file's findings and listing.
class CliWindow : public ResultWindow {
  public:
    CliWindow(Listing& listing, TextCanvas& canvas, RowBlocks& blocks, FileReport* kept,
              BackgroundCanvas* background)
        : listing_(listing),
          canvas_(canvas),
          blocks_(blocks),
          kept_(kept),
          background_(background) {}
    void FileFinished(int /*fileIndex*/) override {
        // The canvases are read here: every call made must have reached them.
        if (background_ != nullptr) background_->Drain();
        if (kept_ != nullptr) {
            kept_->findings = listing_.Findings();
            for (const Finding& finding : kept_->findings) {
                if (finding.counted) ++kept_->errorCount;
            }
            kept_->listingText = canvas_.Render(false);
        } else {
            canvas_.FinishStream();
            blocks_.Flush();
        }
        finished_ = true;
    }
    bool Finished() const { return finished_; }

  private:
    Listing& listing_;
    TextCanvas& canvas_;
    RowBlocks& blocks_;
    FileReport* kept_;
    BackgroundCanvas* background_;
    bool finished_ = false;
};

void ApplyTasks(const CheckOptions& options, const TaskRegistry& tasks, ProgramState& state) {
    state.run.taskFlags.fill(0);
    for (const std::string& name : options.tasks) {
        if (const TaskEntry* task = tasks.Find(name)) state.run.taskFlags[task->flag] = 1;
    }
    if (options.newNumbers) state.run.taskFlags[kTaskNewNumbers] = 1;
    if (options.differencesOnly) state.run.taskFlags[kTaskDifferencesOnly] = 1;
    if (options.htmlOnly) state.run.taskFlags[kTaskHtmlOnly] = 1;
}

// The SVG of the n-th checked file: FILE.svg, then FILE-2.svg, FILE-3.svg, ...
std::string DiagramPath(const std::string& base, int index) {
    if (index <= 1) return base;
    const std::size_t dot = base.rfind('.');
    const std::size_t slash = base.rfind('/');
    const std::string suffix = "-" + std::to_string(index);
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return base + suffix;
    return base.substr(0, dot) + suffix + base.substr(dot);
}

bool WriteTextFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    return static_cast<bool>(out);
}

// The SARIF rules' texts: every task's catalogue and the driver's own notes.
RuleTexts RuleTextsOf(const TaskRegistry& tasks) {
    RuleTexts texts;
    for (const TaskEntry& task : tasks.Tasks()) {
        for (const TaskMessage& message : task.messages) texts.emplace(message.code, message.text);
    }
    for (const TaskMessage& message : DriverMessages()) texts.emplace(message.code, message.text);
    return texts;
}

}  // namespace

int RunCheckCommand(const CheckOptions& options, const TaskRegistry& tasks) {
    ProgramState state;
    state.dataFolder = ResolveDataFolder(options.home, "");
    std::error_code homeError;
    if (!std::filesystem::is_directory(state.dataFolder, homeError)) {
        // Conversions put their working texts there; without it every one would fail.
        std::cerr << "kiran-cli: " << state.dataFolder << ": cannot create the data folder\n";
        return 2;
    }
    const InterruptCleanup interrupts(state.workingTexts);
    LoadSettings(state);
    if (options.layout) state.settings.layoutProfile = *options.layout;
    for (const auto& [key, value] : options.taskOptions) state.settings.SetOption(key, value);
    if (options.encoding) state.settings.inputEncoding = *options.encoding;
    ApplyTasks(options, tasks, state);
    if (state.run.Task(kTaskRenumber) && !state.settings.renumberAllowed) {
        std::cerr << "kiran-cli: renumbering is forbidden in the settings ("
                  << SettingsFilePath(state.dataFolder) << ")\n";
        return 2;
    }

    const bool color = options.color == ColorMode::kAlways ||
                       (options.color == ColorMode::kAuto && ::isatty(STDOUT_FILENO));
    if (!options.officePath.empty()) state.settings.officePath = options.officePath;
    OutsidePrograms programs(state);
    if (options.officeSeconds > 0)
        programs.Office().SetTimeLimit(std::chrono::seconds(options.officeSeconds));
    CliUi ui(options.answer);
    const bool json = options.format == OutputFormat::kJson;
    const bool html = options.format == OutputFormat::kHtml;
    // SARIF, CSV and HTML are written after the last file, from the findings kept.
    const bool keep =
        options.format == OutputFormat::kSarif || options.format == OutputFormat::kCsv || html;
    std::vector<FileReport> reports;
    JsonReportStream jsonOut(std::cout, STDOUT_FILENO);
    if (json) jsonOut.Begin();
    bool ioError = false;
    bool anyFinding = false;
    int checkedFiles = 0;

    for (const std::string& path : options.files) {
        FileReport report;
        report.path = path;
        std::error_code error;
        if (!std::filesystem::is_regular_file(path, error)) {
            report.error =
                std::filesystem::exists(path, error) ? "not a regular file" : "no such file";
            std::cerr << "kiran-cli: " << path << ": " << report.error << "\n";
            ioError = true;
            if (json) jsonOut.Write(report);
            if (keep) reports.push_back(std::move(report));
            continue;
        }
        // Rows and findings are written as soon as they are final and not kept:
        // memory stays flat however long the listing grows.
        TextCanvas canvas;
        SvgCanvas picture;
        TeeCanvas both(canvas, picture);
        // Declared before the thread that writes to them, so they outlive it.
        JsonFileSpool spool;
        FindingCounter counter;
        RowBlocks blocks;
        ListingCanvas* target = &canvas;
        if (!options.diagramPath.empty() || html) target = &both;
        // A streamed listing is rendered and written on a thread of its own.
        // The JSON spool takes rows and findings together: both reach it on
        // that thread, in the order they were made.
        std::optional<BackgroundCanvas> background;
        if (!keep) target = &background.emplace(*target);
        Listing listing(*target);
        if (json) {
            listing.SetFindingSink(&background->FindingsTo(spool));
            canvas.StreamRows(false, [&spool](std::string_view row) { spool.AddListingRow(row); });
        } else if (!keep) {
            listing.SetFindingSink(&counter);
            canvas.StreamRows(color, [&blocks](std::string_view row) { blocks.Add(row); });
        }
        CliWindow window(listing, canvas, blocks, keep ? &report : nullptr,
                         background ? &*background : nullptr);
        ResultSession session(state, listing, ui, window);
        WireSession(session, state, ui, programs);
        if (keep) {
            // The layout lines of the working text, before renumbering changes it, lead
            // the findings back to their text lines.
            session.SetInputConverter([convert = MakeInputConverter(state, ui, programs), &report,
                                       &state](const std::string& document) {
                std::optional<WorkingText> work = convert(document);
                if (work)
                    report.firstLayoutLines =
                        FirstLayoutLines(work->path, state.settings.ignoreChar);
                return work;
            });
        }
        state.run.fileDir = FolderOf(path);
        state.run.fileNames = {NameOf(path)};
        // Each file is asked for on its own: a renumbering declined for (or too large in)
        // the file before does not silently drop it here.
        ApplyTasks(options, tasks, state);
        session.SetTasks(tasks);
        session.Start();
        if (!window.Finished()) {
            report.error = "not checked";
            ioError = true;
        } else if (session.Result().outputWriteFailed) {
            report.error = "output file not written";
            ioError = true;
        }
        if (window.Finished() && !options.diagramPath.empty()) {
            const std::string svgPath = DiagramPath(options.diagramPath, ++checkedFiles);
            if (!WriteTextFile(svgPath, picture.Render())) {
                std::cerr << "kiran-cli: " << svgPath << ": cannot write\n";
                ioError = true;
            }
        }
        if (window.Finished()) report.layoutCurrent = session.Result().summary.layoutCurrent;
        if (window.Finished() && html) SplitAroundDiagram(picture, report);
        const int errorCount = !window.Finished() ? 0
                               : json             ? spool.ErrorCount()
                               : keep             ? report.errorCount
                                                  : counter.ErrorCount();
        if (errorCount > 0) anyFinding = true;
        if (json) {
            if (window.Finished()) {
                spool.WriteTo(jsonOut, report);
                if (!spool.Ok()) {
                    std::cerr << "kiran-cli: " << path
                              << ": the report's temporary file could not be written\n";
                    ioError = true;
                }
            } else {
                jsonOut.Write(report);
            }
        }
        if (keep) reports.push_back(std::move(report));
        std::cout.flush();
        // The reader went away (a pipe into head): no use checking further files.
        if (!std::cout) break;
    }
    RemoveTemporaryFiles(state.workingTexts);
    if (json) jsonOut.End();
    if (options.format == OutputFormat::kSarif)
        std::cout << RenderSarif(reports, RuleTextsOf(tasks));
    if (options.format == OutputFormat::kCsv) std::cout << RenderCsv(reports);
    if (html) std::cout << RenderHtml(reports);
    std::cout.flush();
    if (ioError || !std::cout) return 2;
    return anyFinding ? 1 : 0;
}

}  // namespace kiran::cli
