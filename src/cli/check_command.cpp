#include "cli/check_command.h"

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <iostream>
#include <optional>

#include <fstream>

#include "checks/result_session.h"
#include "cli/file_part.h"
#include "cli/interrupt_cleanup.h"
#include "common/ordered_jobs.h"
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
#include "session/file_jobs.h"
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
    explicit RowBlocks(std::ostream& out) : out_(out) {}
    ~RowBlocks() { Flush(); }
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

// What every file of a run shares.
struct RunSetup {
    const CheckOptions& options;
    const TaskRegistry& tasks;
    bool color = false;
    bool json = false;
    bool html = false;
    bool keep = false;  // SARIF, CSV and HTML are written after the last file
    // The run's working texts are removed at its end, not after each file:
    // files checked side by side share the list.
    bool cleanupAtEnd = false;
};

// Where one file's listing and messages go.
struct FileSinks {
    std::ostream& out;
    std::ostream& err;
    JsonReportStream& json;
};

struct FileOutcome {
    FileReport report;  // kept for SARIF, CSV and HTML; otherwise path and error only
    bool finished = false;
    bool ioError = false;
    bool finding = false;
    std::string diagramSvg;  // with --diagram, the drawn listing
};

FileOutcome CheckFile(const RunSetup& run, const std::string& path, ProgramState& state,
                      OutsidePrograms& programs, Ui& ui, const FileSinks& sinks) {
    const CheckOptions& options = run.options;
    FileOutcome outcome;
    FileReport& report = outcome.report;
    report.path = path;
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        report.error = std::filesystem::exists(path, error) ? "not a regular file" : "no such file";
        sinks.err << "kiran-cli: " << path << ": " << report.error << "\n";
        outcome.ioError = true;
        if (run.json) sinks.json.Write(report);
        return outcome;
    }
    // Rows and findings are written as soon as they are final and not kept:
    // memory stays flat however long the listing grows.
    TextCanvas canvas;
    SvgCanvas picture;
    TeeCanvas both(canvas, picture);
    // Declared before the thread that writes to them, so they outlive it.
    JsonFileSpool spool;
    FindingCounter counter;
    RowBlocks blocks(sinks.out);
    ListingCanvas* target = &canvas;
    if (!options.diagramPath.empty() || run.html) target = &both;
    // A streamed listing is rendered and written on a thread of its own.
    // The JSON spool takes rows and findings together: both reach it on
    // that thread, in the order they were made.
    std::optional<BackgroundCanvas> background;
    if (!run.keep) target = &background.emplace(*target);
    Listing listing(*target);
    if (run.json) {
        listing.SetFindingSink(&background->FindingsTo(spool));
        canvas.StreamRows(false, [&spool](std::string_view row) { spool.AddListingRow(row); });
    } else if (!run.keep) {
        listing.SetFindingSink(&counter);
        canvas.StreamRows(run.color, [&blocks](std::string_view row) { blocks.Add(row); });
    }
    CliWindow window(listing, canvas, blocks, run.keep ? &report : nullptr,
                     background ? &*background : nullptr);
    ResultSession session(state, listing, ui, window);
    WireSession(session, state, ui, programs);
    if (run.cleanupAtEnd) session.SetTemporaryCleanup([] {});
    if (run.keep) {
        // The layout lines of the working text, before renumbering changes it, lead
        // the findings back to their text lines.
        session.SetInputConverter([convert = MakeInputConverter(state, ui, programs), &report,
                                   &state](const std::string& document) {
            std::optional<WorkingText> work = convert(document);
            if (work)
                report.firstLayoutLines = FirstLayoutLines(work->path, state.settings.ignoreChar);
            return work;
        });
    }
    state.run.fileDir = FolderOf(path);
    state.run.fileNames = {NameOf(path)};
    // Each file is asked for on its own: a renumbering declined for (or too large in)
    // the file before does not silently drop it here.
    ApplyTasks(options, run.tasks, state);
    session.SetTasks(run.tasks);
    session.Start();
    outcome.finished = window.Finished();
    if (!window.Finished()) {
        report.error = "not checked";
        outcome.ioError = true;
    } else if (session.Result().outputWriteFailed) {
        report.error = "output file not written";
        outcome.ioError = true;
    }
    if (window.Finished() && !options.diagramPath.empty()) outcome.diagramSvg = picture.Render();
    if (window.Finished()) report.layoutCurrent = session.Result().summary.layoutCurrent;
    if (window.Finished() && run.html) SplitAroundDiagram(picture, report);
    const int errorCount = !window.Finished() ? 0
                           : run.json         ? spool.ErrorCount()
                           : run.keep         ? report.errorCount
                                              : counter.ErrorCount();
    outcome.finding = errorCount > 0;
    if (run.json) {
        if (window.Finished()) {
            spool.WriteTo(sinks.json, report);
            if (!spool.Ok()) {
                sinks.err << "kiran-cli: " << path
                          << ": the report's temporary file could not be written\n";
                outcome.ioError = true;
            }
        } else {
            sinks.json.Write(report);
        }
    }
    blocks.Flush();
    sinks.out.flush();
    return outcome;
}

// A question asked on the terminal needs the listing before it on the screen
// and the answer before its file goes on: such a run takes one file at a time.
unsigned JobCount(const CheckOptions& options) {
    if (CliUi::AsksOnTerminal(options.answer)) return 1;
    return FileJobCount(options.jobs, options.files.size());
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
    LoadSettings(state, tasks);
    if (options.layout) state.settings.layoutProfile = *options.layout;
    for (const auto& [key, value] : options.taskOptions) state.settings.SetOption(key, value);
    if (options.encoding) state.settings.inputEncoding = *options.encoding;
    ApplyTasks(options, tasks, state);
    if (state.run.Task(kTaskRenumber) && !state.settings.renumberAllowed) {
        std::cerr << "kiran-cli: renumbering is forbidden in the settings ("
                  << SettingsFilePath(state.dataFolder) << ")\n";
        return 2;
    }

    RunSetup run{options, tasks};
    run.color = options.color == ColorMode::kAlways ||
                (options.color == ColorMode::kAuto && ::isatty(STDOUT_FILENO));
    if (!options.officePath.empty()) state.settings.officePath = options.officePath;
    run.json = options.format == OutputFormat::kJson;
    run.html = options.format == OutputFormat::kHtml;
    run.keep =
        options.format == OutputFormat::kSarif || options.format == OutputFormat::kCsv || run.html;
    const unsigned jobs = JobCount(options);
    run.cleanupAtEnd = jobs > 1;
    std::vector<FileReport> reports;
    JsonReportStream jsonOut(std::cout, STDOUT_FILENO);
    if (run.json) jsonOut.Begin();
    bool ioError = false;
    bool anyFinding = false;
    int checkedFiles = 0;
    // Everything after the file's own output, in the order given.
    auto finish = [&](FileOutcome& outcome) {
        if (outcome.finished && !options.diagramPath.empty()) {
            const std::string svgPath = DiagramPath(options.diagramPath, ++checkedFiles);
            if (!WriteTextFile(svgPath, outcome.diagramSvg)) {
                std::cerr << "kiran-cli: " << svgPath << ": cannot write\n";
                ioError = true;
            }
        }
        ioError = ioError || outcome.ioError;
        anyFinding = anyFinding || outcome.finding;
        if (run.keep) reports.push_back(std::move(outcome.report));
        std::cout.flush();
        // The reader went away (a pipe into head): no use checking further files.
        return static_cast<bool>(std::cout);
    };

    if (jobs <= 1) {
        OutsidePrograms programs(state);
        if (options.officeSeconds > 0)
            programs.Office().SetTimeLimit(std::chrono::seconds(options.officeSeconds));
        CliUi ui(options.answer);
        const FileSinks sinks{std::cout, std::cerr, jsonOut};
        for (const std::string& path : options.files) {
            FileOutcome outcome = CheckFile(run, path, state, programs, ui, sinks);
            if (!finish(outcome)) break;
        }
    } else {
        // Each file is checked with its own copy of the state, into its own part
        // of the output; the parts are written in the order the files were given.
        struct Job {
            FilePart part;
            FileOutcome outcome;
        };
        std::vector<std::unique_ptr<Job>> done(options.files.size());
        OrderedJobs ordered;
        ordered.count = options.files.size();
        ordered.threads = jobs;
        ordered.after = FilesCheckedInTurn(options.files);
        ordered.work = [&](std::size_t i) {
            auto job = std::make_unique<Job>();
            ProgramState own = state;
            OutsidePrograms programs(own);
            if (options.officeSeconds > 0)
                programs.Office().SetTimeLimit(std::chrono::seconds(options.officeSeconds));
            CliUi ui(options.answer, job->part.Err());
            JsonReportStream json(job->part.Out());
            const FileSinks sinks{job->part.Out(), job->part.Err(), json};
            job->outcome = CheckFile(run, options.files[i], own, programs, ui, sinks);
            done[i] = std::move(job);
        };
        ordered.deliver = [&](std::size_t i) {
            std::unique_ptr<Job> job = std::move(done[i]);
            if (run.json) jsonOut.ContinueWithObject();
            if (!job->part.CopyTo(std::cout, STDOUT_FILENO, std::cerr)) {
                std::cerr << "kiran-cli: " << options.files[i]
                          << ": the output's temporary file could not be read back\n";
                ioError = true;
            }
            return finish(job->outcome);
        };
        RunOrderedJobs(ordered);
    }
    RemoveTemporaryFiles(state.workingTexts);
    if (run.json) jsonOut.End();
    if (options.format == OutputFormat::kSarif)
        std::cout << RenderSarif(reports, RuleTextsOf(tasks));
    if (options.format == OutputFormat::kCsv) std::cout << RenderCsv(reports);
    if (run.html) std::cout << RenderHtml(reports);
    std::cout.flush();
    if (ioError || !std::cout) return 2;
    return anyFinding ? 1 : 0;
}

}  // namespace kiran::cli
